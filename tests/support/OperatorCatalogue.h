// Reads an operator catalogue (resources/operators/*.xml) for the tests that
// hold row names against the controls each entry fills.
#pragma once

#include <QString>

#include <map>
#include <string>
#include <vector>

struct CatalogueControl {
    QString element;  // "slider", "spline", "combo", "geometry" ...
    QString name;     // the control's "name" attribute (empty for the blend layer)
};

// The controls of every operator in the file, by kernel, in document order
// (a control fills the parameter row of its position). Empty when the file
// cannot be opened.
std::map<std::string, std::vector<CatalogueControl>> CatalogueControls(const QString& path);
