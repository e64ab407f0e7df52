#pragma once
// The child screens a live form opens directly whose modules are built
// elsewhere: the sub-form rows listing, the CRM record picker and record
// page, the rich text editor, the location adjuster and the address picker
// map. The form's router asks for them through these builders. A module
// sets its builder when it is built (every build installs them all); until
// then a request shows the "not available" screen with a way out.
//
// Also the roles through which the children answer the form (the presenter
// adopts them; the answers are declared with the children that give them)
// and what the router keeps of an open CRM picker or record page.

#include "Placeholder/ModuleArguments.h"

#include "RIRavaRodidirov/Form/CoreTypes.h"
#include "RIRavaRodidirov/Form/FieldAccessPath.h"
#include "RIRavaRodidirov/Form/FieldValues.h"
#include "RIRavaRodidirov/Form/IntegrationSearchCriteria.h"
#include "RIRavaRodidirov/Form/Services/FormServices.h"

#include "Form/LiveForm/Interactor/FormAnalyticsInfo.h"
#include "Form/LiveForm/ViewModel/FormViewMode.h"

#include "RIRavaRodidirov/Forward.h"

#include "Base/Error.h"
#include "Base/Expected.h"
#include "Foundation/Forward.h"
#include "UIKit/Forward.h"

#include <any>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

namespace plexora {

class CRMViewModel;
class FieldViewModel;
class SubFormReportCallBackDelegate;
struct SubFormRecordViewModel;
class SubFormViewModel;
struct CRMRecordViewModel;

// The one entry a child screen hands back: the field's link name and a copy
// of its view model.
using ChildScreenUserInfo = std::unordered_map<std::string, std::any>;

class AddressViewModel;
// The address field an address screen was opened for: the first value, as
// the router puts it (a FieldViewModel) or bare; none for anything else.
const AddressViewModel* openedAddress(const std::optional<ChildScreenUserInfo>& userInfo);

// --- What the children report to the form ------------------------------------------
// Rows changed in the rows listing or a row editor opened by the form: the
// form mirrors each change in its two copies of the sub-form, naming rows
// by entry id so the copies cannot drift apart.
// Its analytics attributes are the form's own.
class SubFormReportDelegate : public FormAnalyticsInfoProtocol {
public:
    ~SubFormReportDelegate() override;
    virtual void subFormDismissed(const SubFormViewModel& subForm) = 0;
    // The listing moved the row with the entry id to row `to` and passes its
    // rows after the move.
    virtual void swapEntries(const std::string& entryId, int to, const SubFormViewModel& subForm) = 0;
    // Rows named by entry id; ids no copy holds any more are passed over.
    virtual void deleteRecords(const std::vector<std::string>& entryIds, const SubFormViewModel& subForm) = 0;
    // One row deleted with the sub-form's workflow; the listing waits for
    // deletedEntry before it takes input again.
    virtual void deleteRecord(const std::string& entryId, const SubFormViewModel& subForm) = 0;
    // Runs the sub-form's on-add-row workflow when it has one; the listing
    // hears addedEntry when the row is in.
    virtual void addRecord(const SubFormRecordViewModel& record, const SubFormViewModel& subForm) = 0;
    virtual void updateRecord(const SubFormRecordViewModel& record, const SubFormViewModel& subForm) = 0;
    // A row editor opened by the form itself was submitted.
    virtual void submitted(const SubFormViewModel& subForm, const SubFormRecordViewModel& record) = 0;

    // Field edits in the listing's rows, named by path (sub-form, entry id,
    // field). `subForm` is the listing's copy and is not read.
    using InputValues = RIRavaRodidirov::InputValues;
    using FieldAccessPath = RIRavaRodidirov::FieldAccessPath;
    using FieldValues = std::unordered_map<FieldAccessPath, InputValues>;
    virtual void didChange(const InputValues& fieldValue, const FieldAccessPath& path,
                           const SubFormViewModel& subForm) = 0;
    virtual void didEndEditing(const InputValues& fieldValue, const FieldAccessPath& path,
                               const SubFormViewModel& subForm, bool shouldExecuteOnUserInput,
                               bool shouldUpdateLocation) = 0;
    // An inline row's box holds a text its field refused, said by `message`;
    // the row's field read again (didEndEditing) ends it.
    virtual void inlineRowRefused(const FieldAccessPath& /*path*/, const std::string& /*message*/) {}
    virtual void update(const InputValues& fieldValue, const FieldAccessPath& path,
                        const SubFormViewModel& subForm, bool shouldExecuteOnUserInput,
                        bool shouldUpdateLocation) = 0;
    // Values of one row; `path` names the field whose on-user-input work runs.
    virtual void update(const FieldValues& fieldValues, const FieldAccessPath& path,
                        const SubFormViewModel& subForm, bool shouldExecuteOnUserInput,
                        bool shouldUpdateLocation) = 0;
    virtual void upload(const InputValues& fieldValue, const FieldAccessPath& path,
                        const SubFormViewModel& subForm) = 0;
    virtual void upload(const FieldValues& fieldValues, const FieldAccessPath& path,
                        const SubFormViewModel& subForm) = 0;
    virtual void executeOnUserInput(const FieldAccessPath& path, const SubFormViewModel& subForm,
                                    const std::optional<std::string>& tagId) = 0;
    virtual void downloadUrlImage(const FieldAccessPath& path, const std::string& urlString,
                                  const SubFormViewModel& subForm) = 0;
    virtual void fetchLocation(const FieldAccessPath& path,
                               const std::optional<RIRavaRodidirov::AddressElements>& addressElements,
                               const SubFormViewModel& subForm) = 0;
};
// The CRM record picker and its record preview: a pick or a clear becomes
// the field's value; pages, searches and one record's details are loaded
// for them and answered later through the router.
class CRMChoiceRecordPageDelegate {
public:
    virtual ~CRMChoiceRecordPageDelegate();
    // The record at `index` of `viewModel`'s records (the full list or the
    // search list); an index past the end clears the field.
    virtual void selectedCRMChoice(std::size_t index, const CRMViewModel& viewModel) = 0;
    virtual void deSelectedCRMChoice(const CRMRecordViewModel& record, const CRMViewModel& viewModel) = 0;
    virtual void fetchCRMChoices(int startIndex, const CRMViewModel& viewModel) = 0;
    virtual void fetchCRMSearchChoices(int startIndex, const CRMViewModel& viewModel,
                                       const std::string& searchString) = 0;
    virtual void fetchCRMChoice(const std::string& id, const CRMViewModel& viewModel) = 0;
    // The opener's layout; an owner that cannot tell answers compact.
    virtual FormViewMode viewMode() const { return FormViewMode::compact; }
};

// The two follow-ups an owner's update and didEndEditing take after a row's
// value, named at the call: whether the field's on-user-input work runs, and
// whether the location is refreshed with it.
struct RowEditFollowUp {
    static constexpr bool runOnUserInput = true;
    static constexpr bool skipOnUserInput = false;
    static constexpr bool updateLocation = true;
    static constexpr bool keepLocation = false;
};

// What a sub-form row editor opened by the form itself asks of it: about
// the form, loading for the row's fields, and the row once submitted. The
// form takes a row as a whole, so the row's editing reports change nothing
// here and have no operation.
class SubFormDelegate : public FormAnalyticsInfoProtocol {
public:
    ~SubFormDelegate() override;
    // About the owner's screen and form; the defaults are the answers of an
    // owner that is gone.
    virtual FormViewMode viewMode() const;
    std::optional<FormAnalyticsInfo> formAnalyticsInfo() const override { return std::nullopt; }
    virtual std::shared_ptr<const RIRavaRodidirov::Application> formApplication() const;
    // The screen that hosts an inline row editor.
    virtual std::shared_ptr<UIKit::UIViewController> parentViewController() const;
    // The owner re-measures its own table (an inline editor grew or shrank).
    virtual void beginAndEndUpdates(bool /*animated*/) {}
    // Editing reports of a row the owner keeps a copy of; a form presenter
    // that takes the row whole on submit keeps these defaults.
    virtual void clearError(const RIRavaRodidirov::FieldAccessPath& /*path*/) {}
    virtual void didBeginEditing(const FieldViewModel& /*viewModel*/,
                                 const std::shared_ptr<UIKit::UIView>& /*firstResponder*/) {}
    virtual void didChange(const RIRavaRodidirov::InputValues& /*fieldValue*/,
                           const RIRavaRodidirov::FieldAccessPath& /*path*/) {}
    virtual void didEndEditing(const RIRavaRodidirov::InputValues& /*fieldValue*/,
                               const RIRavaRodidirov::FieldAccessPath& /*path*/,
                               bool /*shouldExecuteOnUserInput*/, bool /*shouldUpdateLocation*/) {}
    virtual void executeOnUserInput(const RIRavaRodidirov::FieldAccessPath& /*path*/,
                                    const std::optional<std::string>& /*tagId*/) {}
    // A row field's box holds a text its field refused, said by `message`, the
    // value kept being the one before it; a read of the field ends it.
    virtual void refusedText(const RIRavaRodidirov::FieldAccessPath& /*path*/,
                             const std::string& /*message*/) {}
    // Works out a formula field of a row (a lookup's filter) anew.
    virtual void executeFormula(const RIRavaRodidirov::FieldAccessPath& /*path*/,
                                const std::optional<std::string>& /*tagId*/) {}
    // The finished row of a presented editor.
    virtual void submitted(const SubFormViewModel& /*subForm*/, const SubFormRecordViewModel& /*record*/) {}
    virtual std::optional<std::string> viewLinkName() const = 0;
    virtual std::optional<std::string> formUniqueID() const = 0;
    // The form being filled in, for the add form a row's lookup opens; none
    // from an owner that cannot tell.
    virtual std::shared_ptr<const RIRavaRodidirov::ComponentProtocol> formComponent() const;
    virtual std::optional<RIRavaRodidirov::FormAccessType> formAccessType() const;
    virtual RIRavaRodidirov::LookUpAPIConfiguration::FieldInfo getFieldInfo(
        const RIRavaRodidirov::FieldAccessPath& path) const;
    // The form's own add-form configuration when it is itself a lookup's add form.
    virtual std::optional<RIRavaRodidirov::LookUpAPIConfiguration> formLookUpAssitant() const;
    // Only a file starts its upload; the value itself arrives with the row.
    virtual void update(const RIRavaRodidirov::InputValues& fieldValue,
                        const RIRavaRodidirov::FieldAccessPath& path, bool shouldExecuteOnUserInput,
                        bool shouldUpdateLocation) = 0;
    virtual void addLookupChoice(const RIRavaRodidirov::Choice& choice,
                                 const RIRavaRodidirov::FieldAccessPath& fieldAccessPath) = 0;
    virtual void fetchChoices(const RIRavaRodidirov::FieldAccessPath& path, const std::string& searchString,
                              int startIndex) = 0;
    virtual void fetchChoices(const RIRavaRodidirov::FieldAccessPath& path,
                              const std::vector<RIRavaRodidirov::IntegrationSearchCriteria>& searchCriteria,
                              int startIndex) = 0;
    virtual void fetchCRMChoices(const RIRavaRodidirov::FieldAccessPath& path,
                                 const std::string& searchString, int startIndex) = 0;
    virtual void fetchCRMChoice(const std::string& id, const RIRavaRodidirov::FieldAccessPath& path) = 0;
    // The row's automatic first capture (camera or scanner) has run.
    virtual void initialCapturingPerformed(const SubFormViewModel& subForm, const std::string& entryId) = 0;
    virtual void downloadUrlImage(const RIRavaRodidirov::FieldAccessPath& path,
                                  const std::string& urlString) = 0;
    virtual void downloadData(const std::vector<RIRavaRodidirov::FieldAccessPath>& paths) = 0;
    virtual void downloadAnnotationInfo(const RIRavaRodidirov::FieldAccessPath& path) = 0;
    virtual void fetchLocation(const RIRavaRodidirov::FieldAccessPath& path,
                               const std::optional<RIRavaRodidirov::AddressElements>& addressElements) = 0;
    virtual std::vector<std::string> standardOCRFieldsTobeRemoved(
        const RIRavaRodidirov::FieldAccessPath& path) const = 0;
    // An advanced lookup's columns, answered later, and whether its search
    // may run on the device's copy of the choices.
    virtual void fetchAdvancedLookupDisplayFields(const RIRavaRodidirov::FieldAccessPath& /*path*/) {}
    virtual bool shouldLocallySearch(const RIRavaRodidirov::FieldAccessPath& /*path*/) const { return false; }
    // An AR field's library, marker images, model file and thumbnail for a
    // row's field. Each completion runs once, on the main thread; nothing
    // answers unless the owner loads them.
    template <typename T>
    using ARCompletion = std::function<void(Base::Expected<T, Base::Error>)>;
    virtual void fetchARSets(const RIRavaRodidirov::FieldAccessPath& /*path*/,
                             ARCompletion<std::vector<RIRavaRodidirov::ARSet>> /*completion*/) {}
    virtual void downloadARMarkers(const RIRavaRodidirov::FieldAccessPath& /*path*/,
                                   ARCompletion<std::map<std::string, Foundation::Data>> /*completion*/) {}
    virtual void downloadARAsset(const RIRavaRodidirov::ARModel& /*model*/,
                                 const RIRavaRodidirov::FieldAccessPath& /*path*/,
                                 ARCompletion<Foundation::Data> /*completion*/) {}
    virtual void downloadThumbnail(const RIRavaRodidirov::ARModel& /*model*/,
                                   const RIRavaRodidirov::FieldAccessPath& /*path*/,
                                   ARCompletion<Foundation::Data> /*completion*/) {}
};
// The rich text editor's edited HTML, with the user info it was opened
// with (its first value is the field's view model).
class RichTextEditorViewControllerDelegate {
public:
    virtual ~RichTextEditorViewControllerDelegate();
    virtual void updateHtmlString(const std::string& /*html*/,
                                  const std::optional<ChildScreenUserInfo>& /*userInfo*/) {}
    // The opener's layout; an owner that cannot tell answers compact.
    virtual FormViewMode viewMode() const { return FormViewMode::compact; }
    // The application of the form, which the editor needs for the form's images.
    virtual std::shared_ptr<const RIRavaRodidirov::Application> formApplication() const { return nullptr; }
};
class AddressLocationModifierDelegate {
public:
    virtual ~AddressLocationModifierDelegate();
    // The adjuster's coordinates on closing; the user info's first value is
    // the address field's view model as it was opened.
    virtual void updateLocation(
        double /*latitude*/, double /*longitude*/,
        const std::optional<std::unordered_map<std::string, std::any>>& /*userInfo*/) {}
};
class AddressSelectionMapViewControllerDelegate {
public:
    virtual ~AddressSelectionMapViewControllerDelegate();
    // The place picked, once, before the picker closes; the user info is the
    // one it was opened with (its first value the address field's view model
    // as it was then).
    virtual void addressSelectionController(UIKit::UIViewController* /*controller*/,
                                            const RIRavaRodidirov::AddressMapInfo& /*place*/,
                                            const std::optional<ChildScreenUserInfo>& /*userInfo*/) {}
};

// --- What the form keeps of an open CRM screen ---------------------------------------
// The record picker takes pages of records (a search's only in the copy it
// is handed); the record page takes one record's details, or hides its
// loader and shows the failure.
class CRMChoiceRecordPageCallBackDelegate {
public:
    virtual ~CRMChoiceRecordPageCallBackDelegate();
    virtual void fetchedChoices(const CRMViewModel&) {}
    virtual void fetchedSearchChoices(const CRMViewModel&, const std::string& /*searchString*/) {}
    virtual void failedToFetchChoices(const CRMViewModel&) {}
    virtual void failedToFetchSearchChoices(const CRMViewModel&, const std::string& /*searchString*/) {}
    // One record's details for a page of the record pager the picker opened,
    // which no one else holds: the picker hands them to the page showing it.
    virtual void fetchedCRMChoice(const CRMRecordViewModel&, const std::string& /*id*/,
                                  const std::string& /*linkName*/) {}
    virtual void failedToFetchCRMChoice(const std::string& /*id*/, const Base::Error&) {}
};
class CRMChoiceRecordCallBackDelegate {
public:
    virtual ~CRMChoiceRecordCallBackDelegate();
    virtual void fetchedCRMChoice(const CRMRecordViewModel&, const std::string& /*id*/,
                                  const std::string& /*linkName*/) {}
    virtual void hideContentLoader() {}
    virtual void handle(const Base::Error&) {}
};

struct FormChildScreenModules {
    using ScreenPtr = std::shared_ptr<UIKit::UIViewController>;
    // A child's screen and the callback the form keeps (weakly) to feed it.
    template <typename CallBack>
    struct Built {
        ScreenPtr screen;
        std::weak_ptr<CallBack> callBack;
    };
    struct RichTextRequest {
        std::string html;
        RIRavaRodidirov::RichTextEditorProperties editorProperties;
        ChildScreenUserInfo userInfo;
        std::optional<std::string> toolTip;
        double toolTipDuration = 3;
    };

    std::function<Built<SubFormReportCallBackDelegate>(
        const SubFormViewModel&, RIRavaRodidirov::FormLayoutType, std::weak_ptr<SubFormReportDelegate>)>
        subFormReport;
    std::function<Built<CRMChoiceRecordPageCallBackDelegate>(const CRMViewModel&,
                                                             std::weak_ptr<CRMChoiceRecordPageDelegate>)>
        crmChoiceSelection;
    // The record, the header text and whether the deselect button shows.
    std::function<Built<CRMChoiceRecordCallBackDelegate>(const CRMViewModel&, const CRMRecordViewModel&,
                                                         const std::optional<std::string>&, bool,
                                                         std::weak_ptr<CRMChoiceRecordPageDelegate>)>
        crmChoiceRecord;
    std::function<ScreenPtr(const RichTextRequest&, std::weak_ptr<RichTextEditorViewControllerDelegate>)>
        richTextEditor;
    std::function<ScreenPtr(double latitude, double longitude, std::weak_ptr<AddressLocationModifierDelegate>,
                            const ChildScreenUserInfo&)>
        locationModifier;
    std::function<ScreenPtr(const ChildScreenUserInfo&,
                            std::weak_ptr<AddressSelectionMapViewControllerDelegate>,
                            const std::optional<RIRavaRodidirov::AddressElements>&)>
        addressSelectionMap;

    // The process's builders; each answers the "not available" screen until
    // a built module installs its own.
    static FormChildScreenModules& shared();
    static void install(const std::function<void(FormChildScreenModules&)>& change);
    // Every builder back to what was installed.
    static void reset();
};

}  // namespace plexora
