/*
 * Builds a text page above an exit button inside the base dialog's m_pMainLayout and fills the
 * page in showEvent, so the constructor leaves it empty. The button calls close(), the same route
 * as closing the window from its title bar.
 */
#include "hdrstatisticwindow.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QTextBrowser>
#include <QVBoxLayout>

#include "hdrstatistic.h"

HDRStatisticWindow::HDRStatisticWindow(QWidget* parent, HDRStatistic* statistic)
    : HDRInfoDialog(parent), m_pStatistic(statistic)
{
    setWindowTitle(tr("Statistic Window Title"));

    auto* column = new QVBoxLayout;
    m_pMainLayout->addLayout(column, 0);
    column->setAlignment(Qt::AlignTop | Qt::AlignHCenter);

    m_pTextBrowser = new QTextBrowser(this);
    column->addWidget(m_pTextBrowser, 0);
    m_pTextBrowser->setReadOnly(true);
    m_pTextBrowser->setFixedSize(600, 600);
    m_pTextBrowser->setContextMenuPolicy(Qt::NoContextMenu);
    m_pTextBrowser->setOpenExternalLinks(true);

    auto* row = new QHBoxLayout;
    column->addLayout(row, 0);
    m_pExitButton = new QPushButton(tr("Statistic Exit"), this);
    row->addWidget(m_pExitButton, 0, Qt::AlignRight | Qt::AlignBottom);
    m_pExitButton->setFixedSize(106, 34);
    m_pExitButton->setToolTip("<H3><p>" + tr("tooltip StatistikWindow verlassen") + "</p></H3><p></p>");
    connect(m_pExitButton, &QPushButton::clicked, this, &HDRStatisticWindow::exitClicked);
}

// Nothing to delete by hand: the browser and button are children of this window, and Qt deletes
// them with it.
HDRStatisticWindow::~HDRStatisticWindow() = default;

void HDRStatisticWindow::showEvent(QShowEvent* event)
{
    // With a null m_pStatistic the page stays as it was; otherwise CreateText must return a
    // non-null pointer.
    if (m_pStatistic) m_pTextBrowser->setHtml(*m_pStatistic->CreateText());
    QDialog::showEvent(event);
}

void HDRStatisticWindow::done(int result) { QDialog::done(result); }

void HDRStatisticWindow::exitClicked() { close(); }
