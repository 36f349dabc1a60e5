#pragma once

#include <QComboBox>

// An editable drop-down list that reports its selection the classic way: the
// index of the selected item, -1 where none is. Picking an item or setting
// the index selects it; text that the user types selects the item it equals
// exactly, or none. Enter never adds the typed text as an item.
class TComboBox : public QComboBox {
public:
    explicit TComboBox(QWidget* parent = nullptr);

    int ItemIndex() const;
    void SetItemIndex(int index);
    QString Text() const { return currentText(); }
    // Shows text with no item selected.
    void SetText(const QString& text);
    // How many items the open list shows at once.
    void SetDropDownCount(int count);

private:
    int selected_ = -1;
    bool edited_ = false;
};
