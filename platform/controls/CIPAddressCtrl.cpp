/*
 * Builds a dotted-address editor from four line edits in a row, inside a frame the control paints
 * itself. The texts of the line edits are the only stored address: reads go through FieldValue,
 * while SetAddress and SetWindowText write the texts and then emit addressChanged. Typing takes
 * two routes: eventFilter sees a key before the field does and handles dots and Backspace, and
 * OnFieldEdited runs after the text has changed. FitToFont sets the field widths that
 * minimumSizeHint adds up and resizeEvent enforces.
 */
#include "CIPAddressCtrl.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QStyle>
#include <QStyleOption>

namespace
{

constexpr int kMaxFieldValue = 255;
constexpr int kFieldDigits = 3;
constexpr int kBitsPerField = 8;
// The widest field text, and the room a frameless line edit keeps beside its text: its fixed
// inner margin on each side and the text cursor.
constexpr QStringView kWidestField = u"255";
constexpr int kLineEditInnerMargin = 2;
constexpr int kCursorWidth = 1;

} // namespace

CIPAddressCtrl::CIPAddressCtrl(QWidget *parent) : QWidget(parent)
{
    auto *layout = new QHBoxLayout(this);
    layout->setSpacing(0);
    for (int i = 0; i < kFieldCount; ++i) {
        // A dot goes before each field but the first, so dots[i - 1] stands to the left of field
        // i.
        if (i > 0) {
            dots[static_cast<std::size_t>(i - 1)] = new QLabel(u"."_qs, this);
            layout->addWidget(dots[static_cast<std::size_t>(i - 1)]);
        }
        auto *field = new QLineEdit(this);
        // Named so that a style sheet can leave its frame to the control.
        field->setObjectName(u"ipAddressField"_qs);
        field->setFrame(false);
        field->setMaxLength(kFieldDigits);
        // The range goes past 255 so that a value such as 300 reaches OnFieldEdited, which turns
        // it into 255.
        field->setValidator(new QIntValidator(0, 999, field));
        field->setAlignment(Qt::AlignCenter);
        field->installEventFilter(this);
        // textEdited is emitted for user edits but not for setText, so the correction in
        // OnFieldEdited does not call itself and setting an address from code does not move the
        // focus.
        connect(field, &QLineEdit::textEdited, this, [this, i] { OnFieldEdited(i); });
        fields[static_cast<std::size_t>(i)] = field;
        layout->addWidget(field);
    }
    setFocusProxy(fields[0]);
    // Has to follow the loop, as it goes through all the fields and the layout.
    FitToFont();
}

int CIPAddressCtrl::FrameWidth() const
{
    return style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, this);
}

void CIPAddressCtrl::FitToFont()
{
    const int frame = FrameWidth();
    // The margins keep the fields off the border that paintEvent draws.
    layout()->setContentsMargins(frame, frame, frame, frame);
    // The allowance beside the text is 2 * 2 + 1 = 5 pixels.
    const int textWidth = fontMetrics().horizontalAdvance(kWidestField.toString()) +
                          2 * kLineEditInnerMargin + kCursorWidth;
    for (QLineEdit *field : fields) {
        // What the field's style adds around its text: nothing for a plain frameless edit,
        // a style sheet's border and padding where one gives them.
        QStyleOptionFrame option;
        option.initFrom(field);
        option.lineWidth = 0;
        const QSize text(textWidth, fontMetrics().height());
        field->setMinimumWidth(
            field->style()->sizeFromContents(QStyle::CT_LineEdit, &option, text, field).width());
    }
    updateGeometry();
    // updateGeometry only informs a parent layout; a control placed by hand has to be widened
    // here.
    if (width() < minimumSizeHint().width())
        resize(minimumSizeHint().width(), height());
}

QSize CIPAddressCtrl::minimumSizeHint() const
{
    // Relies on the minimum widths set by FitToFont. The layout's spacing is 0, so frame, fields
    // and dots are the whole width.
    int width = 2 * FrameWidth();
    for (const QLineEdit *field : fields)
        width += field->minimumWidth();
    for (const QLabel *dot : dots)
        width += dot->fontMetrics().horizontalAdvance(dot->text());
    return {width, QWidget::minimumSizeHint().height()};
}

void CIPAddressCtrl::paintEvent(QPaintEvent *)
{
    QStyleOptionFrame frame;
    frame.initFrom(this);
    // initFrom fills only what all widgets share, so the frame's widths and sunken look are set by
    // hand.
    frame.lineWidth = FrameWidth();
    frame.midLineWidth = 0;
    frame.state |= QStyle::State_Sunken;
    QPainter painter(this);
    style()->drawPrimitive(QStyle::PE_PanelLineEdit, &frame, &painter, this);
}

void CIPAddressCtrl::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // This resize brings a second resizeEvent, which stops here because the width then equals the
    // minimum.
    if (width() < minimumSizeHint().width())
        resize(minimumSizeHint().width(), height());
}

void CIPAddressCtrl::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange)
        FitToFont();
}

int CIPAddressCtrl::FieldValue(int index) const
{
    const QString text = Field(index)->text();
    // The limit is applied again because Field hands out the line edits, and text set through them
    // does not pass OnFieldEdited.
    return text.isEmpty() ? 0 : std::min(text.toInt(), kMaxFieldValue);
}

QString CIPAddressCtrl::GetWindowText() const
{
    QStringList parts;
    for (int i = 0; i < kFieldCount; ++i)
        parts.append(QString::number(FieldValue(i)));
    return parts.join(u'.');
}

void CIPAddressCtrl::SetWindowText(const QString &text)
{
    // Blanks all fields first, so those the text does not reach keep nothing of the old address.
    ClearAddress();
    int field = 0;
    QString digits;
    const auto flush = [&] {
        // An empty run of digits writes nothing: "10..5" gives 10, a blank, 5 and a blank.
        if (!digits.isEmpty() && field < kFieldCount)
            Field(field)->setText(QString::number(std::min(digits.toInt(), kMaxFieldValue)));
        digits.clear();
    };
    for (const QChar ch : text) {
        if (ch == u'.') {
            flush();
            if (++field == kFieldCount)
                break;
            continue;
        }
        // A fourth digit ends the parse as well, so "1234" gives 123 in the first field.
        if (ch < u'0' || ch > u'9' || digits.size() == kFieldDigits)
            break;
        digits.append(ch);
    }
    flush();
    emit addressChanged();
}

int CIPAddressCtrl::GetAddress(std::uint8_t &a, std::uint8_t &b, std::uint8_t &c,
                               std::uint8_t &d) const
{
    std::uint8_t *const parts[kFieldCount] = {&a, &b, &c, &d};
    int filled = 0;
    for (int i = 0; i < kFieldCount; ++i) {
        *parts[i] = static_cast<std::uint8_t>(FieldValue(i));
        if (!Field(i)->text().isEmpty())
            ++filled;
    }
    return filled;
}

void CIPAddressCtrl::SetAddress(std::uint32_t address)
{
    for (int i = 0; i < kFieldCount; ++i) {
        // The shifts are 24, 16, 8 and 0, and 255 also serves as the byte mask: 0xC0A80114 gives
        // 192, 168, 1 and 20.
        const int shift = (kFieldCount - 1 - i) * kBitsPerField;
        Field(i)->setText(QString::number((address >> shift) & kMaxFieldValue));
    }
    emit addressChanged();
}

void CIPAddressCtrl::ClearAddress()
{
    // Emits no addressChanged; SetWindowText, which starts with this call, emits it once at its
    // end.
    for (QLineEdit *field : fields)
        field->clear();
}

bool CIPAddressCtrl::IsBlank() const
{
    for (QLineEdit *field : fields) {
        if (!field->text().isEmpty())
            return false;
    }
    return true;
}

void CIPAddressCtrl::OnFieldEdited(int index)
{
    QLineEdit *field = Field(index);
    if (field->text().toInt() > kMaxFieldValue)
        field->setText(QString::number(kMaxFieldValue));
    // Counts digits, not the value, so "007" moves on too. The last field keeps the focus.
    if (field->text().size() == kFieldDigits && index + 1 < kFieldCount) {
        Field(index + 1)->setFocus();
        Field(index + 1)->selectAll();
    }
    emit addressChanged();
}

// A dot moves to the next field; Backspace in an empty field goes back.
bool CIPAddressCtrl::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() != QEvent::KeyPress)
        return QWidget::eventFilter(watched, event);
    const auto *key = static_cast<QKeyEvent *>(event);
    for (int i = 0; i < kFieldCount; ++i) {
        if (watched != Field(i))
            continue;
        // The dot is consumed even when the field is blank, so a second dot in a row does not skip
        // a field. In the last field it is left to the line edit.
        if (key->key() == Qt::Key_Period && i + 1 < kFieldCount) {
            if (!Field(i)->text().isEmpty()) {
                Field(i + 1)->setFocus();
                Field(i + 1)->selectAll();
            }
            return true;
        }
        // Only the focus moves; the previous field loses no digit until the next Backspace.
        if (key->key() == Qt::Key_Backspace && Field(i)->text().isEmpty() && i > 0) {
            Field(i - 1)->setFocus();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}
