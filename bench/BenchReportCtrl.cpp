// Times the device list control as the pages use it: a refill of 512 rows of
// 10 columns after DeleteAllItems, and one header-click sort of 512 rows, per
// kind of column, each alone and with the repaint that follows. Prints
// figures; the targets are under 5 ms and 30 ms.
#include "CReportCtrl.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QHeaderView>
#include <QTest>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

using namespace Qt::StringLiterals;

namespace
{

constexpr double kFillTargetMs = 5;
constexpr double kSortTargetMs = 30;

constexpr int kRows = 512;
constexpr int kColumns = 10;
constexpr int kRepetitions = 40;
constexpr int kColumnWidth = 90;

struct Figures {
    double median = 0;
    double worst = 0;
};

// The cells of one device row: ID, name, IP, HTTP port, MAC, gateway, mask,
// RTSP port, model, firmware date. Rows come in a scrambled order.
QString CellText(int row, int column)
{
    // 331 is odd and so shares no factor with 512, which makes this visit each device number from
    // 0 to 511 once. Row 1 gives device 331, row 2 gives 662 - 512 = 150. Another kRows needs a
    // multiplier coprime to it, or devices repeat.
    const int device = (row * 331) % kRows;
    switch (column) {
    case 0:
        return QString::number(row + 1);
    case 1:
        return u"IPCamera-%1"_s.arg(device);
    case 2:
        // Adding 2 keeps the last number within 2 to 251, clear of the gateway's .1; device 331
        // gives 192.168.1.83.
        return u"192.168.%1.%2"_s.arg(device / 250).arg(device % 250 + 2);
    case 3:
        return QString::number(80 + device % 7 * 1000);
    case 4:
        return u"00:1A:2B:%1:%2:%3"_s.arg(device / 256, 2, 16, QChar(u'0'))
            .arg(device % 256, 2, 16, QChar(u'0'))
            .arg(device % 13, 2, 16, QChar(u'0'))
            .toUpper();
    case 5:
        return u"192.168.%1.1"_s.arg(device / 250);
    case 6:
        return u"255.255.255.0"_s;
    case 7:
        return QString::number(554 + device % 3);
    case 8:
        return u"Model %1"_s.arg(QChar(u'A' + device % 26));
    default:
        // Month and day are not padded, but the minute is: device 331 gives 2024-8-24 12:31. Days
        // end at 28, so the date exists in every month.
        return u"2024-%1-%2 12:%3"_s.arg(device % 12 + 1)
            .arg(device % 28 + 1)
            .arg(device % 60, 2, 10, QChar(u'0'));
    }
}

using Table = std::vector<std::vector<QString>>;

// Formats every cell before any timing starts, which keeps the cost of building the strings out of
// the figures.
Table MakeTable()
{
    Table table(kRows);
    for (int row = 0; row < kRows; ++row) {
        for (int column = 0; column < kColumns; ++column)
            table[size_t(row)].push_back(CellText(row, column));
    }
    return table;
}

void Fill(CReportCtrl &list, const Table &table)
{
    list.DeleteAllItems();
    for (int row = 0; row < kRows; ++row) {
        const auto &cells = table[size_t(row)];
        list.InsertItem(row, cells[0]);
        for (int column = 1; column < kColumns; ++column)
            list.SetItemText(row, column, cells[size_t(column)]);
    }
}

// Calls prepare outside the timer and work inside it, so whatever must not count in a figure
// belongs in prepare.
Figures Measure(const std::function<void()> &prepare, const std::function<void()> &work)
{
    std::vector<double> times;
    for (int i = 0; i < kRepetitions; ++i) {
        prepare();
        QElapsedTimer timer;
        timer.start();
        work();
        times.push_back(double(timer.nsecsElapsed()) / 1e6);
    }
    std::sort(times.begin(), times.end());
    // With 40 sorted times, index 20 is the upper of the two middle values; they are not averaged.
    return {times[times.size() / 2], times.back()};
}

void Print(const char *what, const Figures &figures)
{
    std::printf("%-44s median %7.3f ms   worst %7.3f ms\n", what, figures.median, figures.worst);
}

// A figure with a target: judged by its median.
void Print(const char *what, const Figures &figures, double targetMs)
{
    std::printf("%-44s median %7.3f ms   worst %7.3f ms   (target < %.0f ms: %s)\n", what,
                figures.median, figures.worst, targetMs,
                figures.median < targetMs ? "PASS" : "FAIL");
}

void ClickHeader(CReportCtrl &list, int column)
{
    QHeaderView *header = list.GetHeaderCtrl();
    // The middle of the section stays away from its edges, where a press would start a resize. The
    // position is in viewport coordinates, hence the click goes to the viewport and not to the
    // header itself.
    const QPoint centre(header->sectionViewportPosition(column) + header->sectionSize(column) / 2,
                        header->height() / 2);
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, centre);
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);

    CReportCtrl list;
    for (int column = 0; column < kColumns; ++column)
        list.InsertColumn(column, u"Column %1"_s.arg(column), kColumnWidth);
    list.resize(1000, 600);
    list.show();
    QCoreApplication::processEvents();

    const Table table = MakeTable();
    std::printf("%d rows x %d columns, %d runs each\n", kRows, kColumns, kRepetitions);
    const auto settle = [] { QCoreApplication::processEvents(); };
    Print("fill after DeleteAllItems", Measure(settle, [&] { Fill(list, table); }), kFillTargetMs);
    Print("fill, then layout and paint", Measure(settle, [&] {
              Fill(list, table);
              QCoreApplication::processEvents();
          }));

    const char *const sorts[kColumns] = {
        "header-click sort, ID (hex digits)",  "header-click sort, name (text)",
        "header-click sort, IP (text)",        "header-click sort, port (hex digits)",
        "header-click sort, MAC (text)",       "header-click sort, gateway (text)",
        "header-click sort, mask (all equal)", "header-click sort, RTSP port",
        "header-click sort, model (text)",     "header-click sort, date (dates)",
    };
    for (int column = 0; column < kColumns; ++column) {
        const auto refill = [&] {
            Fill(list, table);
            settle();
        };
        Print(sorts[column], Measure(refill, [&] { ClickHeader(list, column); }), kSortTargetMs);
    }
    std::printf("with the repaint that follows:\n");
    for (int column = 0; column < kColumns; ++column) {
        const auto refill = [&] {
            Fill(list, table);
            settle();
        };
        Print(sorts[column], Measure(refill, [&] {
                  ClickHeader(list, column);
                  QCoreApplication::processEvents();
              }));
    }
    return 0;
}
