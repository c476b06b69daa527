// The framed panel that groups controls; its border takes the theme's colour
// each time it is shown.
#pragma once

#include <QFrame>

namespace GUI {

class CSectionFrame : public QFrame {
    Q_OBJECT
public:
    explicit CSectionFrame(QWidget* parent);

protected:
    void showEvent(QShowEvent* e) override;
};

}  // namespace GUI
