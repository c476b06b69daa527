// Push buttons of the tool windows: one that can be marked as modified, one
// painted with an opacity, and one that reports context-menu requests with an
// identifier.
#pragma once

#include <QColor>
#include <QPushButton>

#include "QZ_Global.h"

namespace GUI {

class CPushButton : public QPushButton {
    Q_OBJECT
public:
    explicit CPushButton(QWidget* parent);

    void SetModifiedColor(const QColor& color) { m_ModifiedColor = color; }
    // A 2-pixel border in the modified colour (replacing the whole style
    // sheet), or no style sheet.
    void SetModified(bool modified);
    // The checked state, with the button's signals blocked when silent.
    void SetChecked(bool checked, bool silent);

private:
    QColor m_ModifiedColor = Qt::red;
};

class COpacityPushButton : public COpacityBase<QPushButton> {
    Q_OBJECT
public:
    explicit COpacityPushButton(QWidget* parent);

protected:
    void paintEvent(QPaintEvent* e) override;
};

class CContextMenuPushButton : public QPushButton {
    Q_OBJECT
public:
    explicit CContextMenuPushButton(QWidget* parent);

    void SetContextMenuId(int id) { m_iContextMenuId = id; }
    // Report requests only while the button is checked.
    void SetCheckedOnly(bool checkedOnly) { m_bCheckedOnly = checkedOnly; }

signals:
    // The identifier and the request's position in the button.
    void SigContextMenu(int id, QPoint pos);

protected:
    void contextMenuEvent(QContextMenuEvent* e) override;

private:
    int m_iContextMenuId = -1;
    bool m_bCheckedOnly = false;
};

}  // namespace GUI
