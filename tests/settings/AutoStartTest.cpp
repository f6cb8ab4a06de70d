// The start-with-Windows entries through their own calls, with the Windows version and bitness
// handed in: the quoted Run value in both hives, and the log-on task of 32-bit Windows 7 read
// back through the Task Scheduler.
#include <windows.h>
#include <oleauto.h>
#include <taskschd.h>

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "Glyphard/autostart/AutoStart.h"
#include "Glyphard/autostart/LogonTrigger.h"
#include "Glyphard/autostart/RunKeyEntry.h"
#include "Glyphard/autostart/ScheduledTask.h"
#include "common/log/Log.h"

using common::SetLogSink;

namespace {

using namespace glyphard;

// Holds the lines logged since the last clearing, in the order they came. Clean empties it, so
// Logged answers only for what ran after that point.
std::vector<std::wstring> g_lines;
void Collect(std::wstring_view line) { g_lines.emplace_back(line); }

// Stands in for a value that could not be read. Windows paths cannot hold angle brackets, so no
// stored program path can equal it.
constexpr wchar_t kMissing[] = L"<missing>";
constexpr wchar_t kProgram[] = L"C:\\Program Files\\Glyphard Test\\Glyphard.exe";

// The type filter makes a value that is not REG_SZ fail, and so does one that does not fit 1024
// characters with its zero; both then read as kMissing, just like an absent value.
std::wstring ReadRun(HKEY root) {
    wchar_t data[1024] = {};
    DWORD size = sizeof data;
    if (::RegGetValueW(root, kRunKey, kRunValueName, RRF_RT_REG_SZ, nullptr, data, &size) != ERROR_SUCCESS)
        return kMissing;
    return data;
}

void WriteRun(HKEY root, const std::wstring& value) {
    ::RegSetKeyValueW(root, kRunKey, kRunValueName, REG_SZ, value.c_str(),
                      static_cast<DWORD>((value.size() + 1) * sizeof(wchar_t)));
}

// Matches anywhere in a line, so searching for "AddTask" also finds lines that name
// AddTask_TaskScheduler.
bool Logged(std::wstring_view text) {
    for (const auto& line : g_lines)
        if (line.find(text) != std::wstring::npos) return true;
    return false;
}

// Owns one COM reference. The address of p goes to calls that hand back an already counted
// reference, so nothing is added here and the destructor releases it once; when the call failed, p
// stays null and nothing is released.
template <typename T>
struct Ref {
    T* p = nullptr;
    ~Ref() {
        if (p) p->Release();
    }
    T* operator->() const { return p; }
};

// What the Task Scheduler holds for the task, read through its own interfaces.
struct TaskView {
    // Set once the task is found by name, before its definition is read, so it can be true while
    // the other fields still hold their defaults.
    bool exists = false;
    std::wstring author, principalId, userId, path, arguments, workingDirectory;
    TASK_LOGON_TYPE logonType{};
    TASK_RUNLEVEL_TYPE runLevel{};
    VARIANT_BOOL startWhenAvailable = VARIANT_FALSE;
    LONG triggers = 0, actions = 0;
    TASK_TRIGGER_TYPE2 triggerType{};
    TASK_ACTION_TYPE actionType{};
};

// Takes over the BSTR and frees it, so the caller's pointer is stale until the next getter
// overwrites it. A null BSTR is COM's empty string, and SysFreeString accepts it. Call it only
// after a getter that succeeded.
std::wstring Take(BSTR text) {
    std::wstring value = text != nullptr ? text : L"";
    ::SysFreeString(text);
    return value;
}

// Walks from the service through the root folder and the task to its definition, and returns what
// it has gathered so far when one of these steps fails. COM must be initialised on this thread,
// which SetUp does; the references are released on return, before TearDown ends COM.
TaskView ReadTask() {
    TaskView view;
    Ref<ITaskService> service;
    if (FAILED(::CoCreateInstance(CLSID_TaskScheduler, nullptr, CLSCTX_INPROC_SERVER, IID_ITaskService,
                                  reinterpret_cast<void**>(&service.p)))) {
        return view;
    }
    // Zeroed variants are VT_EMPTY, which makes Connect use the local computer and the current
    // user.
    VARIANT none{};
    if (FAILED(service->Connect(none, none, none, none))) return view;
    Ref<ITaskFolder> root;
    // The interface wants real BSTRs with their length prefix, so a plain literal will not do.
    // Both names are freed before the result is tested, so the early returns leak nothing.
    BSTR rootName = ::SysAllocString(L"\\");
    const HRESULT folder = service->GetFolder(rootName, &root.p);
    ::SysFreeString(rootName);
    if (FAILED(folder)) return view;
    Ref<IRegisteredTask> task;
    BSTR name = ::SysAllocString(kScheduledTaskName);
    const HRESULT found = root->GetTask(name, &task.p);
    ::SysFreeString(name);
    if (FAILED(found)) return view;
    view.exists = true;
    Ref<ITaskDefinition> definition;
    if (FAILED(task->get_Definition(&definition.p))) return view;
    BSTR text = nullptr;
    Ref<IRegistrationInfo> info;
    // The order inside the condition matters: the getter runs only when the interface pointer was
    // filled in. The same pattern guards the collections and their items below.
    if (SUCCEEDED(definition->get_RegistrationInfo(&info.p)) && SUCCEEDED(info->get_Author(&text))) view.author = Take(text);
    Ref<IPrincipal> principal;
    if (SUCCEEDED(definition->get_Principal(&principal.p))) {
        if (SUCCEEDED(principal->get_Id(&text))) view.principalId = Take(text);
        principal->get_LogonType(&view.logonType);
        principal->get_RunLevel(&view.runLevel);
    }
    Ref<ITaskSettings> settings;
    if (SUCCEEDED(definition->get_Settings(&settings.p))) settings->get_StartWhenAvailable(&view.startWhenAvailable);
    Ref<ITriggerCollection> triggers;
    if (SUCCEEDED(definition->get_Triggers(&triggers.p)) && SUCCEEDED(triggers->get_Count(&view.triggers)) &&
        view.triggers > 0) {
        Ref<ITrigger> trigger;
        // Task Scheduler collections count from 1, so this is the first trigger; the first action
        // is fetched the same way.
        if (SUCCEEDED(triggers->get_Item(1, &trigger.p))) {
            trigger->get_Type(&view.triggerType);
            Ref<ILogonTrigger> logon;
            // The general trigger interface has no user, so the log-on interface is asked for. A
            // trigger of another type refuses, and userId stays empty.
            if (SUCCEEDED(trigger->QueryInterface(kIidLogonTrigger, reinterpret_cast<void**>(&logon.p))) &&
                SUCCEEDED(logon->get_UserId(&text))) {
                view.userId = Take(text);
            }
        }
    }
    Ref<IActionCollection> actions;
    if (SUCCEEDED(definition->get_Actions(&actions.p)) && SUCCEEDED(actions->get_Count(&view.actions)) &&
        view.actions > 0) {
        Ref<IAction> action;
        if (SUCCEEDED(actions->get_Item(1, &action.p))) {
            action->get_Type(&view.actionType);
            Ref<IExecAction> exec;
            // Path, arguments and folder exist only on the interface for actions that start a
            // program.
            if (SUCCEEDED(action->QueryInterface(IID_IExecAction, reinterpret_cast<void**>(&exec.p)))) {
                if (SUCCEEDED(exec->get_Path(&text))) view.path = Take(text);
                if (SUCCEEDED(exec->get_Arguments(&text))) view.arguments = Take(text);
                if (SUCCEEDED(exec->get_WorkingDirectory(&text))) view.workingDirectory = Take(text);
            }
        }
    }
    return view;
}

// Works on the machine's real registry and Task Scheduler, so it cleans before each test as well
// as after it: an entry left by an aborted run must not pass for a result.
class AutoStartTest : public testing::Test {
protected:
    void SetUp() override {
        ::CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
        SetLogSink(&Collect);
        Clean();
    }
    void TearDown() override {
        Clean();
        SetLogSink(nullptr);
        ::CoUninitialize();
    }
    static void Clean() {
        ::RegDeleteKeyValueW(HKEY_LOCAL_MACHINE, kRunKey, kRunValueName);
        ::RegDeleteKeyValueW(HKEY_CURRENT_USER, kRunKey, kRunValueName);
        SetScheduledTask(false, kProgram);
        // Comes last so that lines logged by the removal above do not count against the test that
        // follows.
        g_lines.clear();
    }
};

// A path with a space must not read as a shorter program with arguments; the "on" write may have
// fallen back to the user's key, so "off" clears both, and nothing to remove is no failure.
TEST_F(AutoStartTest, TheRunValueIsQuotedAndOffClearsBothHives) {
    ASSERT_TRUE(SetRunKey(true, kProgram));
    const std::wstring quoted = std::wstring(L"\"") + kProgram + L"\"";
    EXPECT_EQ(ReadRun(HKEY_LOCAL_MACHINE), quoted);

    // The machine-wide write succeeded, so nothing fell back to the user's key; the value is
    // planted there by hand to give "off" two entries to clear.
    WriteRun(HKEY_CURRENT_USER, quoted);
    EXPECT_TRUE(SetRunKey(false, kProgram));
    EXPECT_EQ(ReadRun(HKEY_LOCAL_MACHINE), kMissing);
    EXPECT_EQ(ReadRun(HKEY_CURRENT_USER), kMissing);

    EXPECT_TRUE(SetRunKey(false, kProgram)) << "a value that is not there counts as removed";
    EXPECT_FALSE(Logged(L"AddTask")) << "no failure was logged";
}

// Only 32-bit Windows 7 gets the log-on task; every Windows gets the Run value.
TEST_F(AutoStartTest, OnlyThirtyTwoBitWindowsSevenTouchesTheTaskScheduler) {
    // Each entry misses the 32-bit 6.1 case in its own way: the first by bitness alone, the second
    // and last by the minor version alone, and 10.0 by its version numbers.
    const WindowsIdentity others[] = {{6, 1, L"64"}, {6, 2, L"32"}, {10, 0, L"32"}, {6, 0, L"32"}};
    for (const WindowsIdentity& windows : others) {
        SCOPED_TRACE(std::to_wstring(windows.major) + L"." + std::to_wstring(windows.minor) + L" " + windows.bitness);
        // Without this the Run value of the previous round would satisfy the check even if this
        // round wrote nothing.
        Clean();
        ApplyAutoStart(true, kProgram, windows);
        EXPECT_EQ(ReadRun(HKEY_LOCAL_MACHINE), std::wstring(L"\"") + kProgram + L"\"");
        EXPECT_FALSE(ReadTask().exists);
        // A refused attempt would also leave no task behind, so the log is checked too: it would
        // name the step that was tried.
        EXPECT_FALSE(Logged(L"AddTask_TaskScheduler"));
    }
}

// Where the Task Scheduler takes the log-on trigger (Windows), the task is read back with the
// table's properties; where it refuses it (Wine 8 implements no log-on trigger), the failing
// step is logged. Either way the Run value is written, and "off" leaves neither.
TEST_F(AutoStartTest, ThirtyTwoBitWindowsSevenRegistersTheLogOnTaskAndDeletesIt) {
    const WindowsIdentity windows7{6, 1, L"32"};
    ApplyAutoStart(true, kProgram, windows7);
    EXPECT_EQ(ReadRun(HKEY_LOCAL_MACHINE), std::wstring(L"\"") + kProgram + L"\"");
    const TaskView task = ReadTask();
    if (task.exists) {
        EXPECT_EQ(task.author, L"Hanvara");
        EXPECT_EQ(task.principalId, L"HanvaGlyphard");
        EXPECT_EQ(task.logonType, TASK_LOGON_INTERACTIVE_TOKEN);
        EXPECT_EQ(task.runLevel, TASK_RUNLEVEL_HIGHEST);
        EXPECT_EQ(task.startWhenAvailable, VARIANT_TRUE);
        ASSERT_EQ(task.triggers, 1);
        EXPECT_EQ(task.triggerType, TASK_TRIGGER_LOGON);
        // A log-on trigger without a user fires when any user logs on.
        EXPECT_EQ(task.userId, L"");
        ASSERT_EQ(task.actions, 1);
        EXPECT_EQ(task.actionType, TASK_ACTION_EXEC);
        EXPECT_EQ(task.path, kProgram);
        EXPECT_EQ(task.arguments, L"");
        EXPECT_EQ(task.workingDirectory, L"");
    } else {
        bool stepLogged = false;
        for (const auto& line : g_lines) {
            // Both parts must be in the same line: the prefix ties it to the task code, and "
            // failed:" marks a step that did not succeed.
            stepLogged = stepLogged || (line.starts_with(L"[CConfigDlg::AddTask_TaskScheduler] ") &&
                                        line.find(L" failed:") != std::wstring::npos);
        }
        EXPECT_TRUE(stepLogged) << "the task is missing and no failing step was logged";
        std::printf("[ note ] the Task Scheduler refused the task: %ls\n", g_lines.empty() ? L"" : g_lines.back().c_str());
    }

    // Drops the lines of the "on" half, where a failed step is allowed, so the last check sees
    // only what switching off logged.
    g_lines.clear();
    ApplyAutoStart(false, kProgram, windows7);
    EXPECT_FALSE(ReadTask().exists);
    EXPECT_EQ(ReadRun(HKEY_LOCAL_MACHINE), kMissing);
    EXPECT_TRUE(SetScheduledTask(false, kProgram)) << "a task that does not exist counts as deleted";
    // The Korean text says that switching auto-start off failed.
    EXPECT_FALSE(Logged(L"자동실행 해제 실패"));
}

}  // namespace
