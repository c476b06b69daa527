/*
 * Keeps a fixed table of raw pointers to the live participants and walks it to save or load a
 * project. Constructors and the destructor maintain the slots. The passes raise a shared busy flag
 * while they run, and the whole-project pass also turns the failure flag set through ReportFailure
 * into its result.
 */
#include "project.h"

#include "exposureseries.h"

#include <QtGlobal>

#include <cassert>

IProject* IProject::s_ppPtr[IProject::kMaxParticipants] = {};
bool IProject::s_bSaving = false;
bool IProject::s_bLoading = false;
bool IProject::s_bFailed = false;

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
    // A slot cleared by the destructor is reused, so slot order can differ from construction
    // order: with slots 0 to 2 taken and 1 freed, the next participant gets slot 1 and is called
    // before the older one in slot 2.
    for (IProject*& slot : s_ppPtr) {
        if (!slot) {
            slot = this;
            return;
        }
    }
    // A participant without a slot would silently be left out of every
    // project file: its state would be lost at the next save.
    qCritical("IProject: all %d participant slots are taken; a further participant is not registered and "
              "takes no part in project files",
              kMaxParticipants);
    assert(false && "more project participants than IProject::kMaxParticipants");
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

namespace {

template <typename Call>
bool runWithCurrent(IProject* current, bool& flag, Call call)
{
    // Drops a failure left from before this pass, such as one reported during Save or Load, which
    // do not reset the flag.
    IProject::s_bFailed = false;
    flag = true;
    for (int i = 0; i < IProject::kMaxParticipants; ++i) {
        IProject* p = IProject::s_ppPtr[i];
        // The current series is skipped here because it is called after the loop; without this
        // test a registered one would run twice.
        if (!p || p == current || dynamic_cast<CExposureSeries*>(p))
            continue;
        call(p);
    }
    if (current)
        call(current);
    flag = false;
    const bool ok = !IProject::s_bFailed;
    IProject::s_bFailed = false;
    return ok;
}

} // namespace

bool IProject::SaveWithCurrent(QSettings& settings, QString const& dataFolder, IProject* current)
{
    return runWithCurrent(current, s_bSaving, [&](IProject* p) { p->SaveProject(settings, dataFolder); });
}

bool IProject::LoadWithCurrent(QSettings& settings, QString const& dataFolder, IProject* current)
{
    return runWithCurrent(current, s_bLoading, [&](IProject* p) { p->LoadProject(settings, dataFolder); });
}
