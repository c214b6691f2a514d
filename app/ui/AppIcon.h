#pragma once

class QIcon;

// The application icon: a camera on a blue tile, drawn at the sizes the window manager
// asks for (title bar, task bar, About box).
QIcon LoadAppIcon();
