#include "CPlaceholderMainDlg.h"
#include "CPorticoApp.h"

int main(int argc, char **argv)
{
    CPorticoApp app(argc, argv, [] { return std::make_unique<CPlaceholderMainDlg>(); });
    app.InitInstance();
    return app.ExitInstance();
}
