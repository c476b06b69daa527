// A combo box that takes the mouse wheel only while it has the keyboard
// focus; otherwise the wheel scrolls the surrounding area.
#pragma once

#include <QComboBox>

namespace GUI {

class CComboBox : public QComboBox {
    Q_OBJECT
public:
    explicit CComboBox(QWidget* parent = nullptr);

    // With silent set, no currentIndexChanged is emitted.
    void SetCurrentIndex(int index, bool silent);

protected:
    void wheelEvent(QWheelEvent* e) override;
};

}  // namespace GUI
