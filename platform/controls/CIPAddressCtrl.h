// The IP-address control: four fields of 0 to 255 separated by dots, typed
// like the platform's own control (a dot or three digits move to the next
// field, a value over 255 becomes 255). Like that control it is one edit
// frame around four frameless fields. It is never narrower than
// "255.255.255.255" needs in its font: placed narrower, it widens to the
// right, keeping its place. Window thread only.
#pragma once

#include <QWidget>
#include <array>
#include <cstdint>

class QLabel;
class QLineEdit;

class CIPAddressCtrl : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kFieldCount = 4;

    explicit CIPAddressCtrl(QWidget *parent = nullptr);

    // The address as "a.b.c.d"; a blank field counts as 0, so an empty
    // control reads "0.0.0.0".
    QString GetWindowText() const;
    // Takes the leading dotted address of the text, stopping at anything that
    // is not a digit or a dot ("192.168.1.20:80" gives 192.168.1.20); fields
    // the text does not reach are left blank.
    void SetWindowText(const QString &text);

    // The number of non-blank fields; blank fields read as 0.
    int GetAddress(std::uint8_t &a, std::uint8_t &b, std::uint8_t &c, std::uint8_t &d) const;
    // a.b.c.d with a in the highest byte.
    void SetAddress(std::uint32_t address);
    void ClearAddress();
    bool IsBlank() const;

    QLineEdit *Field(int index) const { return fields[static_cast<std::size_t>(index)]; }

    // The width "255.255.255.255" needs in the control's font.
    QSize minimumSizeHint() const override;

signals:
    void addressChanged();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void FitToFont();
    int FrameWidth() const;

    void OnFieldEdited(int index);
    int FieldValue(int index) const;

    std::array<QLineEdit *, kFieldCount> fields{};
    std::array<QLabel *, kFieldCount - 1> dots{};
};
