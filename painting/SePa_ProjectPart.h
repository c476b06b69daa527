// The selective painter as a participant of the project file: its masks and
// pictures go into the "SelectivePainter" folder of the project's data folder.
// A part that cannot be written keeps the project from being committed; one
// that cannot be read refuses the project.
#pragma once

#include "project.h"

class CSePa_Document;

class CSePa_ProjectPart : public IProject {
public:
    explicit CSePa_ProjectPart(CSePa_Document* document) : m_pDocument(document) {}

    void SaveProject(QSettings& settings, QString const& dataFolder) const override;
    void LoadProject(QSettings& settings, QString const& dataFolder) override;

private:
    CSePa_Document* m_pDocument;
};
