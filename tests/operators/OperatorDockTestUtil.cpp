// The moc of the counting parent lives with this file.
#include "OperatorDockTestUtil.h"
