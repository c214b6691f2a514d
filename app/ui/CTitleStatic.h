#pragma once

#include "CStatic.h"

// The 27-pixel title strip across the top of every list page, skinned by the page with its
// family's title picture. Window thread only.
class CTitleStatic : public CStatic
{
public:
    static constexpr int kHeight = 27;

    explicit CTitleStatic(QWidget *parent = nullptr);

protected:
    // Enter that reaches the strip is dropped, so that it never reaches the page.
    void keyPressEvent(QKeyEvent *event) override;
};
