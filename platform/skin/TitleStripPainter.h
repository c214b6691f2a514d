#pragma once

#include <QObject>

class SkinEngine;

// Paints the title strips (static elements that carry a label): a gradient band in the
// skin's title colours, the element's picture at the left and its label beside it. Installed
// as an event filter on each strip; it replaces the strip's own painting. Window thread only.
class TitleStripPainter : public QObject
{
public:
    explicit TitleStripPainter(const SkinEngine &engine);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void Paint(QWidget *strip) const;

    const SkinEngine &engine;
};
