// The record that a CReportCtrl keeps for each of its rows: the colours of
// each cell, one entry per column, painted as given.
#pragma once

#include <QColor>
#include <QtGlobal>

#include <vector>

struct CReportRow {
    // The row's item data as it was when the record was attached.
    quint32 itemValue = 0;
    std::vector<QColor> textColors;
    std::vector<QColor> backColors;
};
