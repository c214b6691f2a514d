#pragma once

#include "CBaseForm.h"
#include "IListPage.h"

#include <QWidget>
#include <memory>

class CReportCtrl;
class CTitleStatic;
class ListPageTools;
class QLabel;
class QPushButton;

// A list page without its family: the family's title strip, an empty device list and the
// family's buttons (disabled) and count label, laid out as every list page is. It starts no
// work and finds nothing. Window thread only.
class CPlainListPage : public QWidget, public CBaseForm, public IListPage
{
public:
    // The page of navigation index 0 to 4.
    explicit CPlainListPage(int index);
    ~CPlainListPage() override;

    // A ListPageFactory that gives every index its plain page.
    static std::unique_ptr<IListPage> Make(int index);

    void Create(QWidget *parent) override;
    QWidget *Widget() override { return this; }
    void OnSearch() override;

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void OnInitDialog();
    void LayoutControls();

    const int index;
    CTitleStatic *titleStrip = nullptr;
    CReportCtrl *deviceList = nullptr;
    QPushButton *configureButton = nullptr;
    QPushButton *searchButton = nullptr;
    QLabel *countText = nullptr;
    ListPageTools *listTools = nullptr;
    bool inited = false;
};
