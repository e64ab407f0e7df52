#pragma once
// Approval tasks as the core's approval service answers them: lists of
// pending or completed tasks with the forms they belong to, one task's
// summary (its record's values, its history and the buttons its reader may
// use), and the approve, reject and recall actions. KQApprovalAPIService's
// static calls ask the installed KQApprovalService (the default backend
// unless a host or a test installs another) and answer on the main queue.

#include "RIRavaRodidirov/Component.h"
#include "RIRavaRodidirov/Enumerations.h"
#include "RIRavaRodidirov/Environment.h"
#include "RIRavaRodidirov/OpenUrl.h"
#include "RIRavaRodidirov/PlexoraError.h"
#include "RIRavaRodidirov/Report/ReportRecord.h"
#include "RIRavaRodidirov/Services.h"

#include "Foundation/Date.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace RIRavaRodidirov {

// Failures of the approval calls; each carries its message. A parsing
// failure names the value that was missing ("FormLinkName").
class ApprovalError final : public CoreError {
public:
    enum class Case : std::uint8_t { parsing = 0, notFound = 1, notAllowed = 2, alreadyActed = 3 };
    ApprovalError(Case errorCase, std::string message);
    Case errorCase() const { return static_cast<Case>(caseIndex()); }
};

// Raw 1 recall, 2 approve, 3 reject; any other value is a task still waiting.
enum class ApprovalStatus : int { waiting = 0, recall = 1, approve = 2, reject = 3 };

enum class ApprovalListType : unsigned char { pending = 0, completed = 1 };

struct ApprovalAPIInfo {
    std::string appOwner;
    std::string appLinkName;
    ApprovalListType listType = ApprovalListType::pending;
    OptionalEnvironmentInfo environmentInfo;

    // From an approvals component: pending for type 13, completed otherwise.
    static ApprovalAPIInfo make(const ComponentProtocol& component);
};

struct ApprovalForm {
    std::string linkName;
    std::string displayName;
    bool operator==(const ApprovalForm&) const = default;
};

struct ApprovalTask {
    std::string recordID;
    std::string submitter;      // the submitter's mail address
    std::string submittedTime;  // "HH:mm:ss"
    std::string approvalID;
    Foundation::Date submittedDate;  // the day, at its midnight in the device's zone
    ApprovalForm form;
    ApprovalStatus status = ApprovalStatus::waiting;
    std::vector<Reports::RecordValue> recordValues;
    bool operator==(const ApprovalTask&) const = default;
};

struct Approval {
    std::vector<ApprovalTask> approvalTasks;
    std::vector<ApprovalForm> forms;
    bool hasMore = false;
    ComponentType listKind = ComponentType::pendingApprovals;

    // The given tasks with the other parts of the given approval.
    static Approval make(std::vector<ApprovalTask> approvalTasks, const Approval& approval);
};

struct ApprovalButton {
    std::string buttonName;
    ApprovalStatus action = ApprovalStatus::waiting;
    bool operator==(const ApprovalButton&) const = default;
};

struct ApprovalRecordHistory {
    std::string approver;  // the name of who acted
    std::string date;      // already formatted, "dd MMM yyyy"
    std::string time;      // already formatted, "hh:mm a"
    std::string comments;
    ApprovalStatus status = ApprovalStatus::waiting;
    bool operator==(const ApprovalRecordHistory&) const = default;
};

struct ApprovalSummary {
    std::string recordID;
    std::string approvalID;
    std::string formLinkName;
    std::vector<ApprovalButton> buttons;
    std::vector<Reports::RecordValue> recordValues;
    std::vector<ApprovalRecordHistory> history;
    // The type of the component the summary was asked for.
    ComponentType componentType = ComponentType::pendingApprovals;
    // False while the task still waits for a further approval level.
    bool nextLevelCompleted = true;
};

struct ApprovalInfo {
    std::string message;
    std::string title;
};

struct ApprovalAction {
    std::optional<std::vector<OpenUrlTask>> openUrlTasks;
    std::optional<ApprovalInfo> info;
};

// The approval server. Start index 1 asks for a form's first page; any
// other start index is the number of that form's tasks already held.
class KQApprovalService {
public:
    virtual ~KQApprovalService();
    virtual void fetchRecentApprovalList(const ApprovalAPIInfo& info, CompletionHandler<Approval> completion) = 0;
    virtual void fetchApprovalList(const ApprovalAPIInfo& info, const std::string& formLinkName, int fromIndex,
                                   CompletionHandler<Approval> completion) = 0;
    virtual void fetchApprovalSummary(const std::string& formLinkName, const std::string& recordID,
                                      const std::string& approvalID, const Component& component,
                                      CompletionHandler<ApprovalSummary> completion) = 0;
    // A key already kept answers as the action it was kept with and acts
    // no more (WriteKey.h).
    virtual void executeApprovalAction(ApprovalStatus status, const std::string& comment,
                                       const ApprovalSummary& summary,
                                       CompletionHandler<ApprovalAction> completion,
                                       const std::optional<std::string>& writeKey = std::nullopt) = 0;

    // The installed service guarded (CallGuard.h: once, main thread, time-out).
    static std::shared_ptr<KQApprovalService> shared();
    // The installed service itself, or the default backend.
    static std::shared_ptr<KQApprovalService> installed();
    static void setShared(std::shared_ptr<KQApprovalService> service);
};

// The calls the approval screens make; every completion runs once, later,
// on the main queue.
class KQApprovalAPIService {
public:
    KQApprovalAPIService() = delete;
    static void fetchRecentApprovalList(const ApprovalAPIInfo& info, CompletionHandler<Approval> completion);
    static void fetchApprovalList(const ApprovalAPIInfo& info, const std::string& formLinkName, int fromIndex,
                                  CompletionHandler<Approval> completion);
    static void fetchApprovalSummary(const std::string& formLinkName, const std::string& recordID,
                                     const std::string& approvalID, const Component& component,
                                     CompletionHandler<ApprovalSummary> completion);
    static void executeApprovalAction(ApprovalStatus status, const std::string& comment,
                                      const ApprovalSummary& summary,
                                      CompletionHandler<ApprovalAction> completion,
                                      const std::optional<std::string>& writeKey = std::nullopt);
};

}  // namespace RIRavaRodidirov
