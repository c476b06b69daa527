#include "OperatorDockTestUtil.h"

namespace {
// Stands in for the main window's slots of the same names.
class CSlotCounter : public QWidget {
    Q_OBJECT
public:
    explicit CSlotCounter(SSlotCounts* counts) : m_pCounts(counts) {}
public slots:
    void operatorUpdated() { ++m_pCounts->updated; }
    void operatorUpdatedForced() { ++m_pCounts->forced; }

private:
    SSlotCounts* m_pCounts;
};
}  // namespace

QWidget* NewCountingParent(SSlotCounts* counts) { return new CSlotCounter(counts); }

#include "OperatorDockTestUtil.moc"
