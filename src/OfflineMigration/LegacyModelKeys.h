/*
 * Feeds the key tables and typed getters of the legacy model: each list applies a caller's macro X
 * to one entry per member. LegacyModel.h expands the lists into getter declarations,
 * LegacyModel.cpp into key tables and getter bodies, so an edit here changes all three together.
 * The name is both the C++ getter and the archive key, so after a rename the getter no longer
 * finds a value under the old key. The kind decides what setMember accepts and what the getter
 * returns. Lines are joined by backslashes, so a // comment inside a list would swallow the
 * entries after it.
 */
#pragma once
// The archived members of each legacy model class, by value kind, in
// declaration order: X(kind, name, class) where the key is "_" + name and
// class is the declared class of an object member (else "_"). The text
// member "fileValueKey" of KQRecordValue, archived under its own name, is
// listed by hand beside its class.

#define PLX_KQCOMPONENT_KEYS(X)           \
    X(Bool, isPushNotificationEnabled, _) \
    X(Bool, isStatelessForm, _)           \
    X(Bool, isCustomLocation, _)          \
    X(Bool, isHidden, _)                  \
    X(Bool, offlineEnabled, _)            \
    X(Bool, isOpenURLComponent, _)        \
    X(Bool, isEmbedInPage, _)             \
    X(Text, iconValue, _)                 \
    X(Text, appLinkName, _)               \
    X(Text, appOwner, _)                  \
    X(Text, appName, _)                   \
    X(Text, componentLinkName, _)         \
    X(Text, componentName, _)             \
    X(Text, calendarDefaultDate, _)       \
    X(Text, queryString, _)               \
    X(Text, componentId, _)               \
    X(Text, icon, _)                      \
    X(Text, iconLocation, _)              \
    X(Text, iconSize, _)                  \
    X(Text, pageId, _)                    \
    X(Text, privateKey, _)                \
    X(Int, sequenceNumber, _)             \
    X(Int, iconType, _)                   \
    X(Int, iAppType, _)                   \
    X(Int, mapRadius, _)                  \
    X(Int, mapUnits, _)                   \
    X(Int, lastModified, _)               \
    X(Int, componentIndex, _)             \
    X(Dict, headerDictionary, _)          \
    X(Double, latitude, _)                \
    X(Double, longitude, _)               \
    X(Date, recentDate, _)                \
    X(Date, downloadTimeKey, _)           \
    X(Range, downloadRange, _)

// Holds only what KQForm adds; the KQComponent entries come before these in the finished table. A
// name already used there must not be repeated, because both would share one storage slot and
// setMember stops at the first match. References can form cycles: a form leads through fields to a
// KQField, whose baseForm can be that same form. Any and Location entries take every value, while
// fields refuses, for example, a KQButtonArray. Case counts, so the key of OfflineRecordsToSubmit
// is "_OfflineRecordsToSubmit".
#define PLX_KQFORM_KEYS(X)                                    \
    X(Bool, hasAddOnLoad, _)                                  \
    X(Bool, hasEditOnLoad, _)                                 \
    X(Bool, hasRule, _)                                       \
    X(Bool, hasDynamicPickListOnLoad, _)                      \
    X(Bool, shouldShowSuccessMessage, _)                      \
    X(Bool, isStateLess, _)                                   \
    X(Bool, isFeedBackForm, _)                                \
    X(Bool, isSharedUser, _)                                  \
    X(Bool, useUniqueProperty, _)                             \
    X(Bool, isSubformTapped, _)                               \
    X(Bool, isFormEmbedded, _)                                \
    X(Bool, shouldReloadForm, _)                              \
    X(Bool, isgeolocationenabled, _)                          \
    X(Bool, isCardScannerEnabled, _)                          \
    X(Bool, bulkSubmitEnabled, _)                             \
    X(Bool, isOfflineComponent, _)                            \
    X(Bool, offlineNotSupported, _)                           \
    X(Bool, formSubmitted, _)                                 \
    X(Bool, isRuleExecuted, _)                                \
    X(Bool, isOnLoadExecuted, _)                              \
    X(Bool, isOnUserInputLoader, _)                           \
    X(Bool, isUserInteracted, _)                              \
    X(Bool, shouldExecuteOnUserInputinFieldsForSameValues, _) \
    X(Bool, result, _)                                        \
    X(Bool, fieldsAdded, _)                                   \
    X(Bool, buttonsAdded, _)                                  \
    X(Int, pendingRules, _)                                   \
    X(Int, numberOfRulesToBeExecuted, _)                      \
    X(Int, shouldEndKelvoEventCount, _)                       \
    X(Int, baseElement, _)                                    \
    X(Int, resultElement, _)                                  \
    X(Int, buttonElement, _)                                  \
    X(Text, successMessage, _)                                \
    X(Text, ruleSuccessMessage, _)                            \
    X(Text, strRuleNextUrl, _)                                \
    X(Text, dateFormat, _)                                    \
    X(Text, errorMessage, _)                                  \
    X(Text, customLayoutXmlString, _)                         \
    X(Text, responseString, _)                                \
    X(Text, currentElementName, _)                            \
    X(Text, fieldXMLTAG, _)                                   \
    X(Text, current_elementInFieldTagXML, _)                  \
    X(Object, fields, KQFieldArray)                           \
    X(Object, bulkEditFields, KQFieldArray)                   \
    X(Object, buttons, KQButtonArray)                         \
    X(Object, lastDownloadedForm, KQForm)                     \
    X(Array, fieldsWithSubFields, _)                          \
    X(Array, openUrlArray, _)                                 \
    X(Array, infos, _)                                        \
    X(Array, alertMessages, _)                                \
    X(Array, rulesArray, _)                                   \
    X(Location, geolocation, _)                               \
    X(Object, baseSubFormField, KQField)                      \
    X(Object, baseLookupField, KQField)                       \
    X(Object, editRecords, KQRecordArray)                     \
    X(Object, OfflineRecordsToSubmit, KQRecordArray)          \
    X(Object, fileUploadingRecordValue, KQRecordValueArray)   \
    X(Object, subFormRecord, KQRecord)                        \
    X(Any, cardScannerDelegate, _)                            \
    X(Dict, formAttrs, _)                                     \
    X(Dict, buttonAttrs, _)                                   \
    X(Dict, nexturlAttr, _)                                   \
    X(Dict, fieldattributeDict, _)

// The numbers are Double, not Number, so an integer is refused: int64_t 500 for "_radiusOfRegion"
// makes setMember return false, while 500.0 is stored. An unset coordinate reads as 0, which looks
// the same as a stored 0; use member() where the difference matters.
#define PLX_KQGEOFENCE_KEYS(X)     \
    X(Double, regionLatitude, _)   \
    X(Double, regionLongitude, _)  \
    X(Double, currentLatitude, _)  \
    X(Double, currentLongitude, _) \
    X(Double, radiusOfRegion, _)   \
    X(Text, unit, _)               \
    X(Text, errorMessage, _)

// The form members accept only a KQForm, but refFormComponent is declared KQComponent and takes a
// KQForm as well, through its class chain. The PreviousValue members are independent entries, so
// setting address leaves addressPreviousValue as it was. totalDuration is a Number: int64_t 90
// reads as 90.0 and an unset one as none, whereas previewduration, an Int, reads as 0 when unset.
// subformViewColumns is Any, so it can hold an object of a class that the library does not have.
#define PLX_KQFIELD_KEYS(X)                             \
    X(Bool, isAdminOnly, _)                             \
    X(Bool, switchcamera, _)                            \
    X(Bool, isshowonload, _)                            \
    X(Bool, showgallery, _)                             \
    X(Bool, ispreviewTimer, _)                          \
    X(Bool, isSectionHeaderEnabled, _)                  \
    X(Bool, isTimer, _)                                 \
    X(Bool, isSearchAndAutoCompleteEnabled, _)          \
    X(Bool, submitAfterScan, _)                         \
    X(Bool, ispreview, _)                               \
    X(Bool, shouldReload, _)                            \
    X(Bool, toDisableManualInput, _)                    \
    X(Bool, isAnnotatable, _)                           \
    X(Bool, isUnique, _)                                \
    X(Bool, isRequired, _)                              \
    X(Bool, urlTitleReq, _)                             \
    X(Bool, urlLinkNameReq, _)                          \
    X(Bool, fromOxelDoc, _)                             \
    X(Bool, fromGoogleDoc, _)                           \
    X(Bool, fromLocalComputer, _)                       \
    X(Bool, imgLinkReq, _)                              \
    X(Bool, imgTitleReq, _)                             \
    X(Bool, altTxtReq, _)                               \
    X(Bool, hasOnUserInput, _)                          \
    X(Bool, hasOnUserInputForFormula, _)                \
    X(Bool, hasDynamicPickListExists, _)                \
    X(Bool, isMapEnabled, _)                            \
    X(Bool, isChoiceDownloadingForCaching, _)           \
    X(Bool, isChoiceDownloadingDiffs, _)                \
    X(Bool, isLookup, _)                                \
    X(Bool, isIntegration, _)                           \
    X(Bool, newEntriesAllowed, _)                       \
    X(Bool, isOnAddRowExists, _)                        \
    X(Bool, isOnDeleteRowExists, _)                     \
    X(Bool, isHidden, _)                                \
    X(Bool, isDisabled, _)                              \
    X(Bool, isHiddenAlready, _)                         \
    X(Bool, isDisabledAlready, _)                       \
    X(Bool, isHiddenBySection, _)                       \
    X(Bool, isDisabledBySection, _)                     \
    X(Bool, isRebuildRequired, _)                       \
    X(Bool, isReadOnlyField, _)                         \
    X(Bool, isFilterApplied, _)                         \
    X(Bool, containEmptyChoice, _)                      \
    X(Bool, isNewSubFormEntryAddedOrChanged, _)         \
    X(Bool, isOtherChoiceEntriesAllowed, _)             \
    X(Bool, showChoicesInSeperateScreen, _)             \
    X(Bool, allowSubformAddEntry, _)                    \
    X(Bool, allowSubformDeleteEntry, _)                 \
    X(Bool, isFirstResponder, _)                        \
    X(Text, fieldName, _)                               \
    X(Text, previousSetValue, _)                        \
    X(Text, descriptionText, _)                         \
    X(Text, displayName, _)                             \
    X(Text, refFieldLinkName, _)                        \
    X(Text, currencyType, _)                            \
    X(Text, currencySymbol, _)                          \
    X(Text, moduleType, _)                              \
    X(Text, allowNewEntriesText, _)                     \
    X(Text, dynamicPicklistFieldName, _)                \
    X(Text, formComponentId, _)                         \
    X(Text, subFormRecordId, _)                         \
    X(Text, dateFormat, _)                              \
    X(Text, defaultCountry, _)                          \
    X(Int, previewduration, _)                          \
    X(Int, defaultCamera, _)                            \
    X(Int, sequenceNumber, _)                           \
    X(Int, maxChar, _)                                  \
    X(Int, decimalLength, _)                            \
    X(Int, defaultRows, _)                              \
    X(Int, maximumRows, _)                              \
    X(Int, metaModifiedTime, _)                         \
    X(Int, dataLastFetchedTime, _)                      \
    X(Int, subFormEntryPosition, _)                     \
    X(Object, baseForm, KQForm)                         \
    X(Object, editSubForm, KQForm)                      \
    X(Object, lookupForm, KQForm)                       \
    X(Object, subForm, KQForm)                          \
    X(Object, subFormVirgin, KQForm)                    \
    X(Object, refFormComponent, KQComponent)            \
    X(Object, recordValue, KQRecordValue)               \
    X(Any, subformViewColumns, _)                       \
    X(Object, defaultSubFormEntry, KQRecord)            \
    X(Object, address, KQAddress)                       \
    X(Object, addressPreviousValue, KQAddress)          \
    X(Object, name, KQMName)                            \
    X(Object, namePreviousValue, KQMName)               \
    X(Object, phoneNumber, KQMPhoneNumber)              \
    X(Object, phoneNumberPreviousValue, KQMPhoneNumber) \
    X(Array, allowedCountries, _)                       \
    X(Array, sectionFields, _)                          \
    X(Number, totalDuration, _)

// setMember checks that the value is a list but not what the list contains; the filtering happens
// in items(). For a list of a field, a null and a button, array() returns three entries and
// items() returns one.
#define PLX_KQFIELDARRAY_KEYS(X) X(Array, array, _)

// sequenceNumber is plain data here: KQButtonArray::items() keeps the stored order and does not
// sort by it. The getter name() returns text, unlike the one in KQField, which returns a KQMName
// object.
#define PLX_KQBUTTON_KEYS(X) \
    X(Bool, formIsSet, _)    \
    X(Text, name, _)         \
    X(Text, linkName, _)     \
    X(Int, sequenceNumber, _)

// The list classes share the key "_array" and are told apart by class name alone. The buttons
// member of a form therefore refuses a KQFieldArray even when both lists are empty. This class has
// no append, so a change means storing a whole new list through setMember.
#define PLX_KQBUTTONARRAY_KEYS(X) X(Array, array, _)

// KQChoice inherits these entries, so a new name here must not be key or value, which that class
// adds. Latitude and longitude are Text, unlike the Double members of the same names in
// KQComponent: 12.5 as a double is refused and "12.5" as a string is stored. The key
// "_geoLocation" also differs in case from "_geolocation" of KQForm. Dictionary getters return
// copies, so an edited dictionary has to be stored again with setMember, while values returns the
// shared list object itself.
#define PLX_KQRECORD_KEYS(X)                    \
    X(Bool, isSubFormRecordUpdated, _)          \
    X(Bool, hasLongPressAction, _)              \
    X(Bool, hasTapAction, _)                    \
    X(Bool, hasLeftSwipeAction, _)              \
    X(Bool, hasRightSwipeAction, _)             \
    X(Bool, hasRecordMenu, _)                   \
    X(Bool, hasOverFlowMenu, _)                 \
    X(Bool, hasRecordSummaryHeaderMenu, _)      \
    X(Bool, hasRecordSummaryFooterMenu, _)      \
    X(Bool, hasRecordSummaryNavmenu, _)         \
    X(Bool, hasRecordSummaryLongPressAction, _) \
    X(Bool, hasRecordSummaryTapAction, _)       \
    X(Bool, invalidEndTime, _)                  \
    X(Bool, isRecordError, _)                   \
    X(Bool, isReferencedFromSiri, _)            \
    X(Text, latitude, _)                        \
    X(Text, longitude, _)                       \
    X(Text, primaryValue, _)                    \
    X(Text, secondaryValue, _)                  \
    X(Text, recordId, _)                        \
    X(Text, eventTitle, _)                      \
    X(Text, crmDisplayName, _)                  \
    X(Text, viewLinkName, _)                    \
    X(Text, queryString, _)                     \
    X(Double, originalHeightInPortrait, _)      \
    X(Double, originalHeightInLandscape, _)     \
    X(Double, heightDifferenceInPortrait, _)    \
    X(Double, heightDifferenceInLandscape, _)   \
    X(Dict, actionsResultDict, _)               \
    X(Dict, singleSelectValuesDict, _)          \
    X(Dict, valueAndLinkName, _)                \
    X(Dict, valueAndDisplayName, _)             \
    X(Object, values, KQRecordValueArray)       \
    X(Date, startTime, _)                       \
    X(Date, endTime, _)                         \
    X(Location, geoLocation, _)                 \
    X(Array, customActionIDs, _)

// KQRecordArray::append adds to this one member. Because a KQChoice is also a KQRecord, items()
// returns choices stored here along with plain records.
#define PLX_KQRECORDARRAY_KEYS(X) X(Array, array, _)

// These two follow the inherited KQRecord entries, so a choice can also carry a recordId or
// values. The getter key() reads the archive key "_key".
#define PLX_KQCHOICE_KEYS(X) \
    X(Text, key, _)          \
    X(Text, value, _)

// The reverse of the record list: items() casts to KQChoice, so a plain KQRecord in the list is
// left out of the result. The raw entry stays in array() and still counts when two lists are
// compared.
#define PLX_KQCHOICEARRAY_KEYS(X) X(Array, array, _)

// "fileValueKey" is added after these entries in the key table but gets no getter, since getters
// come from this list alone; read it with member("fileValueKey"). The UInt entries take only a
// uint64_t, so int64_t 3 is refused although it is not negative. subFormRecordIndex is a Number
// and keeps a stored 0 distinct from an unset index. subFormEntries holds records whose own values
// can hold further entries, so code that walks a record must expect nesting of any depth.
#define PLX_KQRECORDVALUE_KEYS(X)                   \
    X(Text, fileDownloadUrl, _)                     \
    X(Text, fileSize, _)                            \
    X(Text, latitude, _)                            \
    X(Text, longitude, _)                           \
    X(Text, linkToDialUrl, _)                       \
    X(Text, value, _)                               \
    X(Text, urlTitleValue, _)                       \
    X(Text, size, _)                                \
    X(Text, urlLinkNameValue, _)                    \
    X(Text, errorMessage, _)                        \
    X(Text, urlValue, _)                            \
    X(Text, fileName, _)                            \
    X(Text, searchForChoices, _)                    \
    X(Text, fieldLinkName, _)                       \
    X(Text, linkedSubformRecordID, _)               \
    X(Bool, isImageLink, _)                         \
    X(Bool, linkToMap, _)                           \
    X(Bool, linkToDial, _)                          \
    X(Bool, isReferencedFromSiri, _)                \
    X(Bool, isFilePosting, _)                       \
    X(Bool, isError, _)                             \
    X(Bool, errorOccured, _)                        \
    X(Bool, isLastReachedForChoices, _)             \
    X(Bool, isLookupLoadingStarted, _)              \
    X(Bool, isFileReUploaded, _)                    \
    X(Bool, isOtherChoiceEntered, _)                \
    X(Bool, isUploading, _)                         \
    X(Bool, remoteIPLocked, _)                      \
    X(Object, choiceValue, KQChoice)                \
    X(Object, choiceValues, KQChoiceArray)          \
    X(Object, choices, KQChoiceArray)               \
    X(Data, fileValue, _)                           \
    X(UInt, fileDownloadIdentifier, _)              \
    X(UInt, diffChoiceCount, _)                     \
    X(Object, removedSubFormEntries, KQRecordArray) \
    X(Object, subFormEntries, KQRecordArray)        \
    X(Dict, subFormTitleValueDict, _)               \
    X(Dict, imageAnnotationDictionary, _)           \
    X(Number, subFormRecordIndex, _)

// items() returns pointers to the stored objects, not copies. A setMember on one of them is seen
// through the list at once, with no need to store the list again; adding or removing entries does
// need a new "_array" value.
#define PLX_KQRECORDVALUEARRAY_KEYS(X) X(Array, array, _)

// The six parts streetAddress, streetAddress2, city, postalCode, state and country each have four
// entries: the plain text, a shouldShow flag, a DisplayStr and a LinkName. A further part in the
// same pattern takes four lines. The flags read as false when unset, so a flag missing from an
// archive cannot be told from a stored false through its getter. The four entries of a part are
// stored separately, and setting one does not touch the others. Latitude and longitude are Text
// here too.
#define PLX_KQADDRESS_KEYS(X)            \
    X(Bool, bCanLocateFromMap, _)        \
    X(Bool, shouldShowStreetAddress, _)  \
    X(Bool, shouldShowStreetAddress2, _) \
    X(Bool, shouldShowCity, _)           \
    X(Bool, shouldShowPostalCode, _)     \
    X(Bool, shouldShowState, _)          \
    X(Bool, shouldShowCountry, _)        \
    X(Text, streetAddressDisplayStr, _)  \
    X(Text, streetAddress2DisplayStr, _) \
    X(Text, cityDisplayStr, _)           \
    X(Text, postalCodeDisplayStr, _)     \
    X(Text, stateDisplayStr, _)          \
    X(Text, countryDisplayStr, _)        \
    X(Text, displayName, _)              \
    X(Text, streetAddress, _)            \
    X(Text, streetAddress2, _)           \
    X(Text, city, _)                     \
    X(Text, postalCode, _)               \
    X(Text, state, _)                    \
    X(Text, country, _)                  \
    X(Text, latitude, _)                 \
    X(Text, longitude, _)                \
    X(Text, streetAddressLinkName, _)    \
    X(Text, streetAddress2LinkName, _)   \
    X(Text, cityLinkName, _)             \
    X(Text, postalCodeLinkName, _)       \
    X(Text, stateLinkName, _)            \
    X(Text, countryLinkName, _)

// firstName, lastName and suffix have a text entry of their own; for the prefix there are the
// objects prefixChoices and selectedChoice instead. These two are checked only for their class, so
// nothing ensures that the selected choice is one of the list. The names are not fully regular:
// the display text of the prefix is prefixNameDisplayStr, while that of the suffix is
// suffixDisplayStr.
#define PLX_KQMNAME_KEYS(X)                 \
    X(Bool, shouldShowPrefix, _)            \
    X(Bool, shouldShowFirstName, _)         \
    X(Bool, shouldShowLastName, _)          \
    X(Bool, shouldShowSuffix, _)            \
    X(Object, prefixChoices, KQChoiceArray) \
    X(Object, selectedChoice, KQChoice)     \
    X(Text, prefixNameDisplayStr, _)        \
    X(Text, firstNameDisplayStr, _)         \
    X(Text, lastNameDisplayStr, _)          \
    X(Text, suffixDisplayStr, _)            \
    X(Text, firstName, _)                   \
    X(Text, lastName, _)                    \
    X(Text, suffix, _)                      \
    X(Text, prefixLinkName, _)              \
    X(Text, firstNameLinkName, _)           \
    X(Text, lastNameLinkName, _)            \
    X(Text, suffixLinkName, _)

// Both parts are Text, so leading zeros and a plus sign survive: "007" stays "007". An integer is
// refused by setMember rather than turned into text.
#define PLX_KQMPHONENUMBER_KEYS(X) \
    X(Text, countryCode, _)        \
    X(Text, number, _)

// childParamsArray is a plain list with no items() helper, so its entries are neither checked on
// writing nor filtered on reading; a caller has to test and cast each one. Several keys are close
// to those of other classes but not equal: "_recordID" here against "_recordId" in KQRecord, and
// "_appOwnerName" against "_appOwner" in KQComponent.
#define PLX_KQSINGLERECORDSUMMARYPARAMETERS_KEYS(X) \
    X(Bool, isInlineSubform, _)                     \
    X(Text, appLinkName, _)                         \
    X(Text, appOwnerName, _)                        \
    X(Text, viewLinkName, _)                        \
    X(Text, subformLinkViewCompId, _)               \
    X(Text, subformRelatedMainViewLinkName, _)      \
    X(Text, subformRelatedMainAppLinkName, _)       \
    X(Text, summaryTitle, _)                        \
    X(Text, recordID, _)                            \
    X(Text, mainViewLinkName, _)                    \
    X(Array, childParamsArray, _)

// All entries are Text, so each getter returns none when its member is unset, and a stored empty
// string stays distinct from that. linkedRecordId gives the key "_linkedRecordId", which is not
// the "_linkedSubformRecordID" of KQRecordValue. The class is archived under its full name,
// without the KQ that the other model classes begin with.
#define PLX_RECORDSUMMARYCHILDVIEWPARAMETERS_KEYS(X) \
    X(Text, linkedRecordId, _)                       \
    X(Text, baseFormFieldLabelName, _)               \
    X(Text, baseFormFieldDisplayName, _)             \
    X(Text, childViewLinkName, _)                    \
    X(Text, childAppLinkName, _)                     \
    X(Text, subViewCompId, _)
