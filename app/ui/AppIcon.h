#pragma once

class QIcon;
class QImage;

// The application icon: a camera on a blue tile, drawn at the sizes the window manager
// asks for (title bar, task bar, About box). The installed icons are drawn from the same
// picture (portico_icon_tool); data/portico.svg is its scalable copy.
QIcon LoadAppIcon();
// The icon drawn `size` pixels square.
QImage DrawAppIcon(int size);
