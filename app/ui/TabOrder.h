#pragma once

class QWidget;

// Chains the Tab stops of a window laid out by hand in reading order: row by row from the
// top, and from left to right within a row. Controls share a row when the middle of one
// lies within the height of the row's topmost control. Call once the controls are placed.
void SetReadingTabOrder(QWidget *window);
