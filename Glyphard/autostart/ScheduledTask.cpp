#include "Glyphard/autostart/ScheduledTask.h"

#include <windows.h>
#include <objbase.h>
#include <oleauto.h>
#include <taskschd.h>

#include "Glyphard/autostart/LogonTrigger.h"
#include "common/log/Log.h"
#include "winkit/ComApartment.h"

using common::WriteLog;

namespace glyphard {
namespace {

// One COM reference, released when it goes.
template <typename T>
class ComRef {
public:
    ComRef() = default;
    ~ComRef() { reset(); }
    ComRef(const ComRef&) = delete;
    ComRef& operator=(const ComRef&) = delete;

    T* get() const { return object_; }
    T* operator->() const { return object_; }
    T** put() {
        reset();
        return &object_;
    }
    void** putVoid() { return reinterpret_cast<void**>(put()); }
    void reset() {
        if (object_ != nullptr) object_->Release();
        object_ = nullptr;
    }

private:
    T* object_ = nullptr;
};

// A BSTR for one call.
class Text {
public:
    explicit Text(const wchar_t* text) : value_(::SysAllocString(text)) {}
    ~Text() { ::SysFreeString(value_); }
    Text(const Text&) = delete;
    Text& operator=(const Text&) = delete;
    operator BSTR() const { return value_; }

private:
    BSTR value_;
};

constexpr wchar_t kLogPrefix[] = L"[CConfigDlg::AddTask_TaskScheduler] ";
constexpr HRESULT kTaskNotFound = HRESULT_FROM_WIN32(ERROR_FILE_NOT_FOUND);  // 0x80070002

// False with the step's text when `result` failed.
bool Step(HRESULT result, const wchar_t* failure) {
    if (SUCCEEDED(result)) return true;
    WriteLog(L"%ls%ls%x", kLogPrefix, failure, static_cast<unsigned>(result));
    return false;
}

bool RegisterTask(ITaskFolder& root, ITaskService& service, const std::wstring& programPath) {
    ComRef<ITaskDefinition> task;
    if (!Step(service.NewTask(0, task.put()), L"create task failed:")) return false;

    ComRef<IRegistrationInfo> registration;
    if (!Step(task->get_RegistrationInfo(registration.put()), L"get id pointer failed:")) return false;
    if (!Step(registration->put_Author(Text(L"Hanvara")), L"put id info failed:")) return false;

    ComRef<IPrincipal> principal;
    if (!Step(task->get_Principal(principal.put()), L"get principal pointer failed:")) return false;
    if (!Step(principal->put_Id(Text(kScheduledTaskName)), L"put id info failed:")) return false;
    if (!Step(principal->put_LogonType(TASK_LOGON_INTERACTIVE_TOKEN), L"put id info failed:")) return false;
    if (!Step(principal->put_RunLevel(TASK_RUNLEVEL_HIGHEST), L"set run level failed:")) return false;

    ComRef<ITaskSettings> settings;
    if (!Step(task->get_Settings(settings.put()), L"get setting pointer failed:")) return false;
    if (!Step(settings->put_StartWhenAvailable(VARIANT_TRUE), L"put setting pointer failed:")) return false;

    ComRef<ITriggerCollection> triggers;
    if (!Step(task->get_Triggers(triggers.put()), L"get trigger collection failed:")) return false;
    ComRef<ITrigger> trigger;
    if (!Step(triggers->Create(TASK_TRIGGER_LOGON, trigger.put()), L"create trigger failed:")) return false;
    ComRef<ILogonTrigger> logon;
    if (!Step(trigger->QueryInterface(kIidLogonTrigger, logon.putVoid()), L"Query ILogonTrigger failed:")) return false;
    // No user: the trigger fires at the log-on of any user.
    if (!Step(logon->put_UserId(Text(L"")), L"add user id failed:")) return false;

    ComRef<IActionCollection> actions;
    if (!Step(task->get_Actions(actions.put()), L"get task collection pointer failed:")) return false;
    ComRef<IAction> action;
    if (!Step(actions->Create(TASK_ACTION_EXEC, action.put()), L"create action failed:")) return false;
    ComRef<IExecAction> exec;
    if (!Step(action->QueryInterface(IID_IExecAction, exec.putVoid()), L"Query IExecAction failed:")) return false;
    if (!Step(exec->put_Path(Text(programPath.c_str())), L"put path failed:")) return false;

    VARIANT none{};
    ::VariantInit(&none);
    VARIANT noSecurity{};
    noSecurity.vt = VT_BSTR;
    noSecurity.bstrVal = nullptr;
    ComRef<IRegisteredTask> registered;
    return Step(root.RegisterTaskDefinition(Text(kScheduledTaskName), task.get(), TASK_CREATE_OR_UPDATE, none, none,
                                            TASK_LOGON_INTERACTIVE_TOKEN, noSecurity, registered.put()),
                L"saving task failed:");
}

}  // namespace

bool SetScheduledTask(bool on, const std::wstring& programPath) {
    winkit::ComApartment apartment;
    ComRef<ITaskService> service;
    if (!Step(::CoCreateInstance(CLSID_TaskScheduler, nullptr, CLSCTX_INPROC_SERVER, IID_ITaskService,
                                 service.putVoid()),
              L"ITaskService failed:")) {
        return false;
    }
    VARIANT none{};
    ::VariantInit(&none);
    if (!Step(service->Connect(none, none, none, none), L"Connect failed:")) return false;
    ComRef<ITaskFolder> root;
    if (!Step(service->GetFolder(Text(L"\\"), root.put()), L"Root get failed:")) return false;

    if (!on) {
        const HRESULT deleted = root->DeleteTask(Text(kScheduledTaskName), 0);
        if (SUCCEEDED(deleted) || deleted == kTaskNotFound) return true;
        WriteLog(L"%ls자동실행 해제 실패", kLogPrefix);
        return false;
    }
    return RegisterTask(*root.get(), *service.get(), programPath);
}

}  // namespace glyphard
