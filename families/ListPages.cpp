/*
 * Maps a navigation index to a newly built list page that the caller owns; an index without a case
 * of its own, negative ones included, goes to CPlainListPage::Make.
 */
#include "ListPages.h"

#include "CAllDeviceDlg.h"
#include "CDHDlg.h"
#include "CFuhoDlg.h"
#include "CHxwsDlg.h"
#include "CImagiaDlg.h"
#include "CPlainListPage.h"

// Navigation index: 0 all devices, 1 MPEG4, 2 smart, 3 dedicated, 4 DH.
std::unique_ptr<IListPage> CreateListPage(int index)
{
    switch (index) {
    case 0:
        return std::make_unique<CAllDeviceDlg>();
    case 1:
        return std::make_unique<CImagiaDlg>();
    case 2:
        return std::make_unique<CFuhoDlg>();
    case 3:
        return std::make_unique<CHxwsDlg>();
    case 4:
        return std::make_unique<CDHDlg>();
    default:
        return CPlainListPage::Make(index);
    }
}
