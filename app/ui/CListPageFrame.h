// The widgets that every list page shares, created, skinned and laid out once:
// the title strip with the page's title picture, the device list with its
// columns, the configure and the search (or refresh) button, the count text,
// the change status line and the list tools (ListPageTools.h), placed on every
// resize by the list page layout (ListPageLayout.h). A page gives its control
// ids, its texts (source texts of its own translation context), its columns
// and what its buttons do; its family's work and its rows stay its own.
// Window thread only.
#pragma once

#include "DeviceWebPage.h"
#include "ListPageTools.h"

#include <QObject>
#include <QStringView>
#include <functional>
#include <optional>
#include <span>

class CBaseForm;
class CPlainListCtrl;
class CTitleStatic;
class QLabel;
class QPushButton;
class QWidget;

// A column of a page's list: its heading, a source text of the page's context, and its width.
struct ListPageColumn {
    QStringView heading;
    int width;
};

class CListPageFrame : public QObject
{
public:
    struct ControlIds {
        int title;
        int list;
        int configure;
        int search;
        int count;
    };

    // Source texts of the page's context, shown through UiText.
    struct Texts {
        QStringView configure;
        QStringView search;
        QStringView count;
        // The hint that configure shows without a selected row, and its caption.
        QStringView selectHint;
        QStringView hintCaption;
    };

    // Whether the page's buttons follow the window's default-button rule or never
    // take Enter for themselves.
    enum class AutoDefault { kAsWindow, kOff };

    // The device web page that a double click on a row opens.
    struct WebPageColumns {
        int ip;
        int port;
        TrailingSlash slash = TrailingSlash::kNo;
    };

    struct Setup {
        const char *context;
        ControlIds ids;
        QStringView titleSkin;
        std::span<const ListPageColumn> columns;
        Texts texts;
        AutoDefault autoDefault;
        // None: a double click opens nothing.
        std::optional<WebPageColumns> webPage;
        // The translation context of the column headings; null: `context`.
        const char *headingContext = nullptr;
    };

    // What the buttons (and Enter in the list) do, and the page's own
    // controls, created after the count text and before the change status
    // line, so that they come before the list tools in the Tab order.
    struct Actions {
        std::function<void()> configure;
        std::function<void()> search;
        std::function<void()> addOwnControls = {};
    };

    // Places the page's own controls below a list that ends at `listBottom`
    // and returns the x from which the change status line starts.
    using BelowList = std::function<int(int listBottom)>;

    // Creates the title strip, gives `list` (a child of `page`) its id and
    // columns, adds the buttons, the count text and the page's own controls,
    // skins the page through `form` ("nodialog"), the title strip and the
    // count text, then adds the change status line and the list tools, which
    // export `extra` too.
    CListPageFrame(QWidget *page, CBaseForm &form, CPlainListCtrl *list, const Setup &setup,
                   Actions actions, ListPageTools::ExtraColumn extra = {});
    void SetBelowList(BelowList place) { belowList = std::move(place); }
    // Lays the page out now and on every resize from now on.
    void StartLayout();

    // The selected row that configure takes, or -1.
    int SelectedRow() const;
    // Tells the user to select a device first.
    void ShowSelectHint() const;
    // SelectedRow(), showing the hint when there is none.
    int SelectedRowOrHint() const;
    // Opens the web page of the selected row's device.
    void OpenDevicePage() const;

    QWidget *Page() const { return page; }
    CPlainListCtrl *List() const { return list; }
    CTitleStatic *Title() const { return title; }
    QPushButton *ConfigureButton() const { return configureButton; }
    QLabel *CountText() const { return countText; }
    QLabel *ChangeStatus() const { return changeStatus; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QPushButton *AddButton(int id, QStringView text);
    void Skin(CBaseForm &form, ListPageTools::ExtraColumn extra);
    void Layout();

    QWidget *page;
    CPlainListCtrl *list;
    const Setup setup;
    CTitleStatic *title;
    QPushButton *configureButton;
    QPushButton *searchButton;
    QLabel *countText;
    QLabel *changeStatus = nullptr;
    ListPageTools *tools = nullptr;
    BelowList belowList;
    bool layoutStarted = false;
};
