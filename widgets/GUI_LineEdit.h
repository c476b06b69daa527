// A line edit that keeps Return and Enter from travelling on to a dialog's
// default button; its own returnPressed/editingFinished still happen.
#pragma once

#include <QLineEdit>

namespace GUI {

class QLineEditExt : public QLineEdit {
    Q_OBJECT
public:
    explicit QLineEditExt(QWidget* parent = nullptr);
    QLineEditExt(const QString& text, QWidget* parent = nullptr);

protected:
    bool event(QEvent* e) override;
};

}  // namespace GUI
