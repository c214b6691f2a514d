// The MPEG4 page's answer to a receiver that gets no thread: the skinned
// error box "Create search thread failed" over `owner`. Window thread.
#pragma once

#include "ImagiaReceiver.h"

class QWidget;

ImagiaReceiver::ThreadFailure ImagiaThreadFailureBox(QWidget *owner);
