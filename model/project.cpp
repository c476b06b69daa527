#include "project.h"

IProject* IProject::s_ppPtr[IProject::kMaxParticipants] = {};
bool IProject::s_bSaving = false;
bool IProject::s_bLoading = false;

IProject::IProject() { Register(); }

IProject::IProject(const IProject&) { Register(); }

IProject::~IProject()
{
    for (IProject*& slot : s_ppPtr)
        if (slot == this)
            slot = nullptr;
}

void IProject::Register()
{
    for (IProject*& slot : s_ppPtr) {
        if (!slot) {
            slot = this;
            return;
        }
    }
}

void IProject::Save(QSettings& settings, QString const& dataFolder)
{
    s_bSaving = true;
    for (int i = 0; i < kMaxParticipants; ++i)
        if (IProject* p = s_ppPtr[i])
            p->SaveProject(settings, dataFolder);
    s_bSaving = false;
}

void IProject::Load(QSettings& settings, QString const& dataFolder)
{
    s_bLoading = true;
    for (int i = 0; i < kMaxParticipants; ++i)
        if (IProject* p = s_ppPtr[i])
            p->LoadProject(settings, dataFolder);
    s_bLoading = false;
}
