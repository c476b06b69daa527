// The series in a project file.
#include "exposureseries.h"

void CExposureSeries::SaveProject(QSettings&, QString const&) const {}

void CExposureSeries::LoadProject(QSettings&, QString const&) {}
