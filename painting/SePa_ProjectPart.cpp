/*
 * Hands the data folder to the document and turns a false return into a reported failure; a null
 * document is skipped silently.
 */
#include "SePa_ProjectPart.h"

#include "SePa_Document.h"

void CSePa_ProjectPart::SaveProject(QSettings&, QString const& dataFolder) const
{
    if (m_pDocument && !m_pDocument->SaveProject(dataFolder)) IProject::ReportFailure();
}

void CSePa_ProjectPart::LoadProject(QSettings&, QString const& dataFolder)
{
    if (m_pDocument && !m_pDocument->LoadProject(dataFolder)) IProject::ReportFailure();
}
