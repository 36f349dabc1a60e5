#include "ComboBox.h"

#include <QLineEdit>
#include <QProxyStyle>

namespace {

// Opens the list as a plain list below the box that honours the visible-item
// count, not as a menu centred on the current item.
class ListPopupStyle : public QProxyStyle {
public:
    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* returnData) const override
    {
        if (hint == SH_ComboBox_Popup)
            return 0;
        return QProxyStyle::styleHint(hint, option, widget, returnData);
    }
};

QStyle* SharedListPopupStyle()
{
    static QStyle* style = new ListPopupStyle; // shared by every list, for the whole run
    return style;
}

} // namespace

TComboBox::TComboBox(QWidget* parent) : QComboBox(parent)
{
    setEditable(true);
    setInsertPolicy(QComboBox::NoInsert);
    setStyle(SharedListPopupStyle());
    SetDropDownCount(8);
    connect(this, &QComboBox::activated, this, [this](int index) {
        selected_ = index;
        edited_ = false;
    });
    connect(lineEdit(), &QLineEdit::textEdited, this, [this] { edited_ = true; });
}

int TComboBox::ItemIndex() const
{
    if (!edited_)
        return selected_;
    for (int i = 0; i < count(); ++i) {
        if (itemText(i) == currentText())
            return i;
    }
    return -1;
}

void TComboBox::SetItemIndex(int index)
{
    setCurrentIndex(index);
    selected_ = index;
    edited_ = false;
}

void TComboBox::SetText(const QString& text)
{
    setCurrentIndex(-1);
    setEditText(text);
    selected_ = -1;
    edited_ = false;
}

void TComboBox::SetDropDownCount(int count)
{
    setMaxVisibleItems(count);
}
