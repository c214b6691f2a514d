// Times one keystroke in a list page's filter box (ListPageTools) over N rows
// of the all-devices list's seven columns, offscreen and without any network:
// the first key of a filter, which hides every row, a key that hides every
// row shown, the backspace that shows them all again, and a key that narrows
// a filter, each alone and with the layout and repaint that follow. Prints the median and worst of
// each per N and the growth table over N = 64, 256, 1,024 and 2,048; the target is one frame, 16
// ms, at 2,048 rows.
#include "CReportCtrl.h"
#include "DialogItems.h"
#include "ListPageLayout.h"
#include "ListPageTools.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <algorithm>
#include <array>
#include <cstdio>
#include <functional>
#include <vector>

using namespace Qt::StringLiterals;

namespace
{

constexpr std::array<int, 4> kRowCounts = {64, 256, 1024, 2048};
constexpr int kRepetitions = 30;
constexpr int kColumns = 7;
constexpr int kColumnWidth = 110;
constexpr QSize kPageSize(807, 643);
constexpr double kFrameMs = 16;
constexpr double kNsPerMs = 1e6;
constexpr double kUsPerMs = 1e3;

struct Figures {
    double median = 0;
    double worst = 0;
};

// A row of the merged list: name, family code, IP, port, MAC, gateway, mask.
QStringList Row(int device)
{
    static const std::array<QString, 4> codes = {u"00"_s, u"10"_s, u"11"_s, u"12"_s};
    return {u"cam-%1"_s.arg(device),
            codes[size_t(device % 4)],
            u"10.%1.%2.%3"_s.arg(78 + device % 4).arg(device / 256).arg(device % 256),
            u"80"_s,
            u"00:11:22:%1:%2:%3"_s.arg(device % 4, 2, 16, QChar(u'0'))
                .arg(device / 256, 2, 16, QChar(u'0'))
                .arg(device % 256, 2, 16, QChar(u'0')),
            u"10.%1.0.1"_s.arg(78 + device % 4),
            u"255.255.0.0"_s};
}

Figures Measure(const std::function<void()> &prepare, const std::function<void()> &work)
{
    std::vector<double> times;
    for (int i = 0; i < kRepetitions; ++i) {
        prepare();
        QElapsedTimer timer;
        timer.start();
        work();
        times.push_back(double(timer.nsecsElapsed()) / kNsPerMs);
    }
    std::sort(times.begin(), times.end());
    return {times[times.size() / 2], times.back()};
}

void Print(int rows, const char *what, const Figures &figures)
{
    std::printf("%5d rows  %-34s median %7.3f ms   worst %7.3f ms\n", rows, what, figures.median,
                figures.worst);
}

struct GrowthRow {
    int rows;
    Figures firstKey;
    Figures firstKeyPainted;
    Figures showAllPainted;
    Figures narrowPainted;
};

GrowthRow MeasureRows(int rowCount)
{
    QWidget page;
    page.resize(kPageSize);
    auto *list = new CReportCtrl(&page);
    for (int column = 0; column < kColumns; ++column)
        list->InsertColumn(column, u"Column %1"_s.arg(column), kColumnWidth);
    auto *tools = new ListPageTools(&page, list);
    auto *title = new QLabel(&page);
    auto *configure = new QPushButton(&page);
    auto *search = new QPushButton(&page);
    auto *count = new QLabel(&page);
    tools->Place(kPageSize, LayoutListPage(kPageSize, {title, list, configure, search, count}));
    QList<QStringList> rows;
    for (int device = 0; device < rowCount; ++device)
        rows.append(Row(device));
    list->AppendItems(rows);
    page.show();
    QCoreApplication::processEvents();

    auto *filter = static_cast<QLineEdit *>(GetDlgItem(&page, ListPageTools::IDC_FILTER));
    const auto typed = [&](const QString &text) {
        return [filter, text] {
            filter->setText(text);
            QCoreApplication::processEvents();
        };
    };
    const auto key = [filter](char ascii) {
        return [filter, ascii] { QTest::keyClick(filter, ascii); };
    };
    const auto painted = [](const std::function<void()> &work) {
        return [work] {
            work();
            QCoreApplication::processEvents();
        };
    };
    // Every row's name begins "cam-": "z" after nothing hides every row, "x" after
    // "cam-" too, and backspace then shows them all again; "0" after "cam-1"
    // keeps cam-10, cam-100 and so on of the rows shown.
    const auto firstKey = key('z');
    const auto hideAll = key('x');
    const auto showAll = [filter] { QTest::keyClick(filter, Qt::Key_Backspace); };
    const auto narrow = key('0');

    GrowthRow growth{rowCount, Measure(typed({}), firstKey), Measure(typed({}), painted(firstKey)),
                     Measure(typed(u"cam-x"_s), painted(showAll)),
                     Measure(typed(u"cam-1"_s), painted(narrow))};
    Print(rowCount, "first key, hides every row", growth.firstKey);
    Print(rowCount, "the same, then layout and paint", growth.firstKeyPainted);
    Print(rowCount, "key that hides every shown row", Measure(typed(u"cam-"_s), hideAll));
    Print(rowCount, "the same, then layout and paint", Measure(typed(u"cam-"_s), painted(hideAll)));
    Print(rowCount, "backspace that shows every row", Measure(typed(u"cam-x"_s), showAll));
    Print(rowCount, "the same, then layout and paint", growth.showAllPainted);
    Print(rowCount, "narrowing key", Measure(typed(u"cam-1"_s), narrow));
    Print(rowCount, "the same, then layout and paint", growth.narrowPainted);
    return growth;
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);

    std::printf("filter keystroke, %d columns, %d runs each\n", kColumns, kRepetitions);
    std::vector<GrowthRow> growth;
    for (const int rows : kRowCounts)
        growth.push_back(MeasureRows(rows));

    std::printf("filter growth table (medians; the worst of the painted keys; us per row of "
                "the first key alone):\n");
    std::printf("%6s %9s %11s %12s %10s %10s %8s\n", "rows", "key ms", "painted ms", "show all ms",
                "narrow ms", "worst ms", "us/row");
    for (const GrowthRow &row : growth) {
        const double worst = std::max(
            {row.firstKeyPainted.worst, row.showAllPainted.worst, row.narrowPainted.worst});
        std::printf("%6d %9.3f %11.3f %12.3f %10.3f %10.3f %8.3f\n", row.rows, row.firstKey.median,
                    row.firstKeyPainted.median, row.showAllPainted.median, row.narrowPainted.median,
                    worst, row.firstKey.median * kUsPerMs / row.rows);
    }
    const GrowthRow &largest = growth.back();
    const double worstAtLargest = std::max(
        {largest.firstKeyPainted.worst, largest.showAllPainted.worst, largest.narrowPainted.worst});
    std::printf("target: one keystroke with its paint within one frame (%.0f ms) at %d rows: %s\n",
                kFrameMs, largest.rows, worstAtLargest <= kFrameMs ? "PASS" : "FAIL");
    return 0;
}
