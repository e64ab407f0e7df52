/*
 * Declares the program's fixed texts from a single table of member names and keys, so that a text
 * is added in one place. The table is expanded three times: here into declarations, and in
 * Strings.cpp into definitions and into the list behind allKeys(). Phrases that carry a count are
 * declared by hand next to it, because their numbers must follow the language of the phrase. The
 * hand-written methods share the private recordSummary() and numbersLocale(), while the table's
 * members all run through localized().
 */
#pragma once
// The catalogue of fixed texts. Each member resolves one localisation key for
// the screen on top (KQLocalizedString) and always reads the text as a
// printf-style format, also without arguments, so "%%" shows as "%".

#include "Foundation/Locale.h"
#include "Foundation/StringFormat.h"

#include <optional>
#include <string>
#include <vector>

// Member name and key of every catalogue text taking only format arguments.
#define PLX_STRINGS_CATALOGUE(X)                                                                            \
    X(appsettingsLabelNotifications, "appsettings.label.notifications")                                     \
    X(arReportUnavailable, "ar.report.unavailable")                                                         \
    X(auditlogFailConnectivity, "auditlog.fail.connectivity")                                               \
    X(cachingRefreshingMessage, "caching.refreshing.message")                                               \
    X(commonerrorErroroccured, "commonerror.erroroccured")                                                  \
    X(commonerrorNonetwork, "commonerror.nonetwork")                                                        \
    X(commonerrorNorecordsfound, "commonerror.norecordsfound")                                              \
    X(customsaveClearallMessage, "customsave.clearall.message")                                             \
    X(customsaveClearallMessagePlural, "customsave.clearall.message.plural")                                \
    X(customsaveClearallfilterMessage, "customsave.clearallfilter.message")                                 \
    X(customsaveClearallgroupMessage, "customsave.clearallgroup.message")                                   \
    X(customsaveClearallsearchMessage, "customsave.clearallsearch.message")                                 \
    X(customsaveClearallsortMessage, "customsave.clearallsort.message")                                     \
    X(downloadsofflineMessageRemoveofflinesuccess, "downloadsoffline.message.removeofflinesuccess")         \
    X(draftLabelSavedSuccessfully, "draft.label.savedSuccessfully")                                         \
    X(draftLabelUpdatedSuccessfully, "draft.label.updatedSuccessfully")                                     \
    X(draftLimitExceeded, "draft.limitExceeded")                                                            \
    X(draftOverrideForm, "draft.overrideForm")                                                              \
    X(draftSavedDraftDeleted, "draft.savedDraftDeleted")                                                    \
    X(exportActual, "export.actual")                                                                        \
    X(exportAllfields, "export.allfields")                                                                  \
    X(exportB, "export.b")                                                                                  \
    X(exportCenter, "export.center")                                                                        \
    X(exportClearpassword, "export.clearpassword")                                                          \
    X(exportColumnHidden, "export.columnHidden")                                                            \
    X(exportColumnselection, "export.columnselection")                                                      \
    X(exportColumnwidth, "export.columnwidth")                                                              \
    X(exportConfirmpassword, "export.confirmpassword")                                                      \
    X(exportContentbased, "export.contentbased")                                                            \
    X(exportDate, "export.date")                                                                            \
    X(exportDetailview, "export.detailview")                                                                \
    X(exportFiletype, "export.filetype")                                                                    \
    X(exportFooter, "export.footer")                                                                        \
    X(exportHeader, "export.header")                                                                        \
    X(exportL, "export.l")                                                                                  \
    X(exportLandscape, "export.landscape")                                                                  \
    X(exportLeft, "export.left")                                                                            \
    X(exportMargin, "export.margin")                                                                        \
    X(exportMarginsubtitle, "export.marginsubtitle")                                                        \
    X(exportNocolumnsselected, "export.nocolumnsselected")                                                  \
    X(exportNofieldselected, "export.nofieldselected")                                                      \
    X(exportPage, "export.page")                                                                            \
    X(exportPagenumber, "export.pagenumber")                                                                \
    X(exportPageorientation, "export.pageorientation")                                                      \
    X(exportPagesettings, "export.pagesettings")                                                            \
    X(exportPagesize, "export.pagesize")                                                                    \
    X(exportPassword, "export.password")                                                                    \
    X(exportPasswordnotmatch, "export.passwordnotmatch")                                                    \
    X(exportPasswordsetting, "export.passwordsetting")                                                      \
    X(exportPortrait, "export.portrait")                                                                    \
    X(exportQuickfields, "export.quickfields")                                                              \
    X(exportR, "export.r")                                                                                  \
    X(exportRight, "export.right")                                                                          \
    X(exportScaling, "export.scaling")                                                                      \
    X(exportSelectall, "export.selectall")                                                                  \
    X(exportSettings, "export.settings")                                                                    \
    X(exportSixcharacterserror, "export.sixcharacterserror")                                                \
    X(exportT, "export.t")                                                                                  \
    X(exportTitle, "export.title")                                                                          \
    X(exportViewtype, "export.viewtype")                                                                    \
    X(exportViewtypedetailview, "export.viewtypedetailview")                                                \
    X(exportViewtypelistView, "export.viewtypelistView")                                                    \
    X(exportWarningtoselect, "export.warningtoselect")                                                      \
    X(formContainscaptchaError, "form.containscaptcha.error")                                               \
    X(formDisabledmessageGeolocation, "form.disabledmessage.geolocation")                                   \
    X(formLabelNochoicefound, "form.label.nochoicefound")                                                   \
    X(formMapsGeofence, "form.maps.geofence")                                                               \
    X(formRuleLabelAnd, "form.rule.label.and")                                                              \
    X(formRuleLabelFrom, "form.rule.label.from")                                                            \
    X(formRuleLabelOperator, "form.rule.label.operator")                                                    \
    X(formRuleLabelTo, "form.rule.label.to")                                                                \
    X(formSubmitBulkAllgone, "form.submit.bulk.allgone")                                                    \
    X(formSubmitBulkRecordgone, "form.submit.bulk.recordgone")                                              \
    X(formSubmitBulkRecordsgone, "form.submit.bulk.recordsgone")                                            \
    X(formSubmitUpdateSuccess, "form.submit.update.success")                                                \
    X(globalSlownetworkAnymoment, "global.slownetwork.anymoment")                                           \
    X(globalSlownetworkFrequently, "global.slownetwork.frequently")                                         \
    X(globalSlownetworkGenerally, "global.slownetwork.generally")                                           \
    X(globalSlownetworkLittlelonger, "global.slownetwork.littlelonger")                                     \
    X(globalSlownetworkLongerthan, "global.slownetwork.longerthan")                                         \
    X(globalSlownetworkLookslike, "global.slownetwork.lookslike")                                           \
    X(globalSlownetworkRarelyoccur, "global.slownetwork.rarelyoccur")                                       \
    X(globalSlownetworkSometimestakes, "global.slownetwork.sometimestakes")                                 \
    X(globalSlownetworkSorry, "global.slownetwork.sorry")                                                   \
    X(globalSlownetworkTakewhile, "global.slownetwork.takewhile")                                           \
    X(globalSlownetworkTakingmore, "global.slownetwork.takingmore")                                         \
    X(globalSlownetworkYouexpect, "global.slownetwork.youexpect")                                           \
    X(loginscreenLabelProceed, "loginscreen.label.proceed")                                                 \
    X(lumoInstallAppstore, "lumo.install.appstore")                                                         \
    X(lumoInstallMessage, "lumo.install.message")                                                           \
    X(lumoSearchButton, "lumo.search.button")                                                               \
    X(mapsOpeningmapsMessage, "maps.openingmaps.message")                                                   \
    X(mapsOpeninmapsMessage, "maps.openinmaps.message")                                                     \
    X(notificationlistNonotifications, "notificationlist.nonotifications")                                  \
    X(offlineDownloadingOf, "offline.downloading.of")                                                       \
    X(offlineEntriesSubmitting, "offline.entries.submitting")                                               \
    X(offlineLabelFormsareautomaticallysaved, "offline.label.formsareautomaticallysaved")                   \
    X(offlineLabelYouAreOffline, "offline.label.youAreOffline")                                             \
    X(offlineShowingofflinerecords, "offline.showingofflinerecords")                                        \
    X(offlineStopdownloadDeletereportConformation, "offline.stopdownload.deletereport.conformation")        \
    X(recordCommentButtonReply, "recordComment.button.reply")                                               \
    X(recordCommentDeleteConformationForCommentMessage,                                                     \
      "recordComment.deleteConformationForComment.message")                                                 \
    X(recordCommentDeleteConformationForCommentIfReplyNotThereMessage,                                      \
      "recordComment.deleteConformationForCommentIfReplyNotThere.message")                                  \
    X(recordCommentDeleteConformationForReplyMessage, "recordComment.deleteConformationForReply.message")   \
    X(recordCommentNoCommentsMessage, "recordComment.noComments.message")                                   \
    X(recordCommentPlaceholderMessage, "recordComment.placeholder.message")                                 \
    X(recordCommentReplyingMessage, "recordComment.replying.message")                                       \
    X(recordCommentsAddComments, "recordComments.addComments")                                              \
    X(recordCommentsComments, "recordComments.comments")                                                    \
    X(recordCommentsLoadmoreComments, "recordComments.loadmoreComments")                                    \
    X(recordCommentsMore, "recordComments.more")                                                            \
    X(recordCommentsPrevious, "recordComments.previous")                                                    \
    X(recordCommentsPreviousloadmore, "recordComments.previousloadmore")                                    \
    X(recordCommentsReplies, "recordComments.replies")                                                      \
    X(recordCommentsReplyingTo, "recordComments.replyingTo")                                                \
    X(recordCommentsView, "recordComments.view")                                                            \
    X(recordlistingBulkdeleteConfirmation, "recordlisting.bulkdelete.confirmation")                         \
    X(recordlistingBulkdeleteConfirmationplural, "recordlisting.bulkdelete.confirmationplural")             \
    X(recordlistingBulkdeleteSuccessmessage, "recordlisting.bulkdelete.successmessage")                     \
    X(recordlistingBulkduplicateConfirmation, "recordlisting.bulkduplicate.confirmation")                   \
    X(recordlistingBulkduplicateConfirmationplural, "recordlisting.bulkduplicate.confirmationplural")       \
    X(recordlistingBulkduplicateSuccessmessage, "recordlisting.bulkduplicate.successmessage")               \
    X(recordlistingCustomsearchConditionAddanothervalueLabel,                                               \
      "recordlisting.customsearch.condition.addanothervalue.label")                                         \
    X(recordlistingCustomsearchLabelFalse, "recordlisting.customsearch.label.false")                        \
    X(recordlistingCustomsearchLabelTapnexttext, "recordlisting.customsearch.label.tapnexttext")            \
    X(recordlistingCustomsearchLabelTrue, "recordlisting.customsearch.label.true")                          \
    X(recordlistingCustomsearchSearchmodeChoose, "recordlisting.customsearch.searchmode.choose")            \
    X(recordlistingLabelClearall, "recordlisting.label.clearall")                                           \
    X(recordlistingLabelCopiedtoclipboard, "recordlisting.label.copiedtoclipboard")                         \
    X(recordlistingLabelExportAllrecords, "recordlisting.label.export.allrecords")                          \
    X(recordlistingLabelExportSelectedrecords, "recordlisting.label.export.selectedrecords")                \
    X(recordlistingLabelExportrecords, "recordlisting.label.exportrecords")                                 \
    X(recordlistingLabelGroup, "recordlisting.label.group")                                                 \
    X(recordlistingLabelHistory, "recordlisting.label.history")                                             \
    X(recordlistingLabelSelectfields, "recordlisting.label.selectfields")                                   \
    X(recordlistingLabelSelectfieldstoedit, "recordlisting.label.selectfieldstoedit")                       \
    X(recordlistingLabelSort, "recordlisting.label.sort")                                                   \
    X(recordlistingNodataavailable, "recordlisting.nodataavailable")                                        \
    X(recordlistingNofieldsSelected, "recordlisting.nofields.selected")                                     \
    X(recordlistingNotificationdisabledSuccessmessage, "recordlisting.notificationdisabled.successmessage") \
    X(recordlistingNotificationenabledSuccessmessage, "recordlisting.notificationenabled.successmessage")   \
    X(recordsummaryDeleteConfirmation, "recordsummary.delete.confirmation")                                 \
    X(recordsummaryDeleteConfirmationNamed, "recordsummary.delete.confirmation.named")                      \
    X(recordsummaryDeleteSuccessmessage, "recordsummary.delete.successmessage")                             \
    X(recordsummaryDuplicateConfirmation, "recordsummary.duplicate.confirmation")                           \
    X(recordsummaryDuplicateSuccessmessage, "recordsummary.duplicate.successmessage")                       \
    X(recordsummaryLabelDeleting, "recordsummary.label.deleting")                                           \
    X(recordsummaryLabelDuplicating, "recordsummary.label.duplicating")                                     \
    X(reportActionDownloading, "report.action.downloading")                                                 \
    X(reportAggregateOnboarding, "report.aggregate.onboarding")                                             \
    X(reportAggregateSummaryAvg, "report.aggregate.summary.avg")                                            \
    X(reportAggregateSummaryMax, "report.aggregate.summary.max")                                            \
    X(reportAggregateSummaryMin, "report.aggregate.summary.min")                                            \
    X(reportCustomsearchChooseafield, "report.customsearch.chooseafield")                                   \
    X(reportCustomsearchChooseasubfield, "report.customsearch.chooseasubfield")                             \
    X(reportDownloadReportDownloadcompleted, "report.download.report.downloadcompleted")                    \
    X(reportDownloadReportMultiple, "report.download.report.multiple")                                      \
    X(reportDownloadReportSingle, "report.download.report.single")                                          \
    X(reportLabelAdd, "report.label.add")                                                                   \
    X(reportLabelClearall, "report.label.clearall")                                                         \
    X(reportLabelClearfilter, "report.label.clearfilter")                                                   \
    X(reportLabelCleargrouping, "report.label.cleargrouping")                                               \
    X(reportLabelClearsearch, "report.label.clearsearch")                                                   \
    X(reportLabelClearsort, "report.label.clearsort")                                                       \
    X(reportLabelOfflinedownloadPreparing, "report.label.offlinedownload.preparing")                        \
    X(reportLabelOfflinedownloadPreparingPlural, "report.label.offlinedownload.preparing.plural")           \
    X(reportLabelSearching, "report.label.searching")                                                       \
    X(reportLabelTotal, "report.label.total")                                                               \
    X(reportSelectallMaxlimit, "report.selectall.maxlimit")                                                 \
    X(reportlistingCustomsearchClear, "reportlisting.customsearch.clear")                                   \
    X(reportlistingCustomsearchModify, "reportlisting.customsearch.modify")                                 \
    X(reportlistingFilterClear, "reportlisting.filter.clear")                                               \
    X(reportlistingSavesummaryFilter, "reportlisting.savesummary.filter")                                   \
    X(reportlistingSavesummaryGroup, "reportlisting.savesummary.group")                                     \
    X(reportlistingSavesummarySearch, "reportlisting.savesummary.search")                                   \
    X(reportlistingSavesummarySort, "reportlisting.savesummary.sort")                                       \
    X(reportlistingSavesummaryWith, "reportlisting.savesummary.with")                                       \
    X(uiLabelApply, "ui.label.apply")                                                                       \
    X(uiLabelAt, "ui.label.at")                                                                             \
    X(uiLabelCancel, "ui.label.cancel")                                                                     \
    X(uiLabelClear, "ui.label.clear")                                                                       \
    X(uiLabelClose, "ui.label.close")                                                                       \
    X(uiLabelCopy, "ui.label.copy")                                                                         \
    X(uiLabelDelete, "ui.label.delete")                                                                     \
    X(uiLabelDeselectAll, "ui.label.deselect.all")                                                          \
    X(uiLabelDismiss, "ui.label.dismiss")                                                                   \
    X(uiLabelDone, "ui.label.done")                                                                         \
    X(uiLabelDownload, "ui.label.download")                                                                 \
    X(uiLabelEdit, "ui.label.edit")                                                                         \
    X(uiLabelExport, "ui.label.export")                                                                     \
    X(uiLabelLoading, "ui.label.loading")                                                                   \
    X(uiLabelNext, "ui.label.next")                                                                         \
    X(uiLabelOfflineentries, "ui.label.offlineentries")                                                     \
    X(uiLabelOpen, "ui.label.open")                                                                         \
    X(uiLabelPlay, "ui.label.play")                                                                         \
    X(uiLabelRemove, "ui.label.remove")                                                                     \
    X(uiLabelReporterror, "ui.label.reporterror")                                                           \
    X(uiLabelSearch, "ui.label.search")                                                                     \
    X(uiLabelSelect, "ui.label.select")                                                                     \
    X(uiLabelSettings, "ui.label.settings")                                                                 \
    X(uiLabelStopdownloading, "ui.label.stopdownloading")                                                   \
    X(uiLabelSummary, "ui.label.summary")                                                                   \
    X(uiLabelToday, "ui.label.today")                                                                       \
    X(uiLabelUse, "ui.label.use")                                                                           \
    X(uiLabelYesterday, "ui.label.yesterday")                                                               \
    X(exportSettingsTooltip, "export.settings.tooltip")

namespace plexora {

// Holds no state for the texts: each call resolves its key again and returns a new string that the
// caller owns. A label that stays on screen therefore keeps its old wording after a language
// change until its owner asks again. The class does not choose between singular and plural; where
// both exist, as with customsaveClearallMessage and customsaveClearallMessagePlural, they are
// separate members and the caller picks one. A plain text needs just a new row in the table,
// whereas a phrase with digits in its own language needs a method like calendarLabelShowmore().
class Strings {
public:
    // Everything here is static, so no object is ever needed. Being a class and not a namespace
    // lets it keep localized() and recordSummary() private, so callers cannot pass keys of their
    // own that allKeys() would not list.
    Strings() = delete;
    using Arguments = std::vector<Foundation::FormatArg>;

#define PLX_STRINGS_DECLARE(member, key) static std::string member(const Arguments& arguments = {});
    // The row X(uiLabelDone, "ui.label.done") becomes a declaration of uiLabelDone here, a body
    // returning localized("ui.label.done", arguments) in Strings.cpp, and one entry in allKeys().
    // A member name used in two rows fails to compile, as it declares the same function twice, but
    // a repeated key does not. The compiler cannot compare the arguments with the phrase either:
    // they must fit its placeholders in number and type, in every translation. Each row but the
    // last must end in a backslash, or the table is cut short there.
    PLX_STRINGS_CATALOGUE(PLX_STRINGS_DECLARE)
#undef PLX_STRINGS_DECLARE

    // "recordsummary.label.of" with the count and the total's decimal text,
    // or "####" while the total is being counted; with `totalFailed` and no
    // total, "recordsummary.label.of.failed": the count could not be had.
    static std::string recordsummaryLabelOf(long count, std::optional<long> total, bool totalFailed = false);
    // A count ungrouped, in the digits of the language the screen on top
    // reads in (KQTextLanguage), or of `language`'s.
    static std::string count(long value);
    // Use this overload for a number that will stand in a phrase, with the language that
    // KQLocalizedText reported for it, so that all digits in the sentence agree. An empty language
    // means the device's locale; it does not fall back to KQTextLanguage(), which only the
    // overload above consults. For example, 1234 with "en" gives "1234" even on a device that
    // writes Arabic digits.
    static std::string count(long value, const std::optional<std::string>& language);
    // The locale numbers take in a text of `language`: the device's when it
    // speaks it (or none is known), else the language's own.
    static Foundation::Locale numbersLocale(const std::optional<std::string>& language);
    // The same with "recordsummary.label.selected.of" (and its ".failed").
    static std::string recordsummaryLabelSelectedOf(long count, std::optional<long> total,
                                                    bool totalFailed = false);

    // "calendar.label.showmore" ("%d more") with the count in its language's digits.
    static std::string calendarLabelShowmore(long count);

    // Every key of the catalogue.
    static const std::vector<std::string>& allKeys();

private:
    // The common path of all table members: look up the key, then format the result. No locale is
    // passed to the formatter here, unlike in the counted phrases, so a number whose digits must
    // follow the text's language belongs in a method of its own. The key is needed only during the
    // call, so the temporary string made from a literal is enough.
    static std::string localized(const std::string& key, const Arguments& arguments);
    // Chooses between two phrases by what is known of the total. For a count of 40: total 1200
    // fills `key` with 40 and "1200"; no total and totalFailed false fills `key` with 40 and
    // "####"; no total and totalFailed true fills `failedKey` with 40 alone. A total that is
    // present is shown whatever totalFailed says. Translations of `key` must accept a number
    // followed by text, and those of `failedKey` a single number, so the two keys cannot be
    // swapped.
    static std::string recordSummary(const std::string& key, const std::string& failedKey, long count,
                                     std::optional<long> total, bool totalFailed);
};

}  // namespace plexora
