/*
 * Merges a workflow's answer into the form a user is filling in and checks what changed and what
 * did not. An answer pairs each path with the task at the same index, and brings form-level tasks
 * and the workflow's own altered form. Most tests build userForm(), derive the altered form with
 * changed(), run combine() and read the fields back. Hiding or disabling a top-level field follows
 * the task itself, while values, choices, errors and row flags are copied from the altered form.
 * Copies of a form share their fields, so several tests keep a copy to show that a merge does not
 * write through it.
 */
#include <gtest/gtest.h>

#include "Form/LiveForm/DataSource/Form+Combine.h"
#include "RIRavaRodidirov/Form/FormDocument.h"
#include "RIRavaRodidirov/Form/WorkFlowChangeSet.h"
#include "form/LibraryTestSupport.h"

using namespace RIRavaRodidirov;
using namespace formtest;

// Its own namespace: the data-source tests share helpers of these names.
namespace combinetest {
namespace {

using Path = FieldAccessPath;
using Deleted = std::unordered_map<std::string, std::string>;

// Without values the row has just its id, which is enough for tests about which rows exist and in
// what order.
SubFormEntry row(const std::string& id, FieldValueDictionary values = {}) { return {id, std::move(values), {}, {}}; }

Path qty(const std::string& entryId) { return Path::subFormField("Rows", entryId, "Qty"); }
// Addresses one part of the name inside a row. The field's link name comes first here, before the
// sub-form and the row, unlike in subFormField.
Path who(const std::string& entryId, const std::string& sub) {
    return Path::subFormSubField("Who", "Rows", entryId, sub);
}

// The order is fixed: index 0 is the first name and index 1 the last name. The tests read
// subFieldList by these indices.
std::shared_ptr<NameField> nameField(std::string linkName, std::string first, std::string last) {
    auto f = std::make_shared<NameField>(at(std::move(linkName)));
    f->subFieldList = {textSub(SubFieldType::firstName, "first", std::move(first)),
                       textSub(SubFieldType::lastName, "last", std::move(last))};
    return f;
}

// The label follows from the key, so c("a") is {"a", "Label a"}. A choice with the same key and
// another label is a different choice, which the test on new choices relies on.
Choice c(const std::string& k) { return {k, "Label " + k}; }

// The form the user fills in: a text, a name, a dropdown, a multi-select, an
// AR field, a custom assistant field and a sub-form "Rows" with the fields
// Qty and Who (a name) and one row r1.
Form userForm() {
    auto pick = std::make_shared<DropdownField>(at("Pick"));
    pick->value.choices = {c("a"), c("b")};
    auto many = std::make_shared<MultiSelectField>(at("Many"));
    many->value.choices = {c("a"), c("b")};
    auto ask = std::make_shared<LumoField>(at("Ask"));
    ask->isCustomLumoField = true;
    // The inner field has a link name of its own, while the tasks name the outer "Ask". A flag can
    // reach it just by being passed on from there.
    ask->innerField = text("AskInner");
    auto rows = subForm("Rows", {text("Qty"), nameField("Who", "", "")});
    // Row r1 has a value for Qty and none for Who, so a Who value found in it after a merge came
    // from the workflow's form.
    rows->appendEntry(row("r1", {{qty("r1"), TextFieldValue{"1"}}}));
    return Form({text("Title"), nameField("Full", "Ann", "Lee"), pick, many, std::make_shared<ARField>(at("Model")),
                 ask, rows});
}

// A copy of `form` whose field `linkName` went through `change`.
template <typename T, typename Change>
Form changed(Form form, const std::string& linkName, Change change) {
    // The link name must exist and its field must be a T: a missing field would be dereferenced as
    // null, and a wrong type makes the cast throw. The change is made on a copy that then replaces
    // the field, and `form` came in by value, so the caller's form keeps its own.
    auto copy = mutableCopy(dynamic_cast<const T&>(*form.getField(linkName)));
    change(*copy);
    form.setField(copy);
    return form;
}

template <typename T>
const T& field(const Form& form, const std::string& linkName) {
    // The same conditions hold as for changed(). The reference points into the form, and a later
    // merge may replace that field, so it should be fetched again after each combine().
    return dynamic_cast<const T&>(*form.getField(linkName));
}

const SubFormField& rowsOf(const Form& form) { return field<SubFormField>(form, "Rows"); }

std::vector<std::string> rowIds(const Form& form) {
    std::vector<std::string> out;
    for (const auto& e : rowsOf(form).getEntries()) out.push_back(e.entryId);
    return out;
}

std::string textOf(const Form& form, const std::string& linkName) {
    return field<TextValueField>(form, linkName).value.value;
}

// A missing row and a row without this value both give nullopt. A stored empty text gives "" and
// can thus be told apart from a removed value.
std::optional<std::string> rowText(const Form& form, const std::string& entryId, const Path& path) {
    const SubFormEntry* e = rowsOf(form).getEntry(entryId);
    if (!e) return std::nullopt;
    auto it = e->values.find(path);
    if (it == e->values.end()) return std::nullopt;
    return std::get<TextFieldValue>(it->second).value;
}

// The lists are matched by index: tasks[0] applies to paths[0], and so on. The form-level tasks
// come after the altered form here but before it in the change set's constructor, so they are easy
// to swap by mistake. The call is qualified because this helper has the same name.
void combine(Form& form, std::vector<Path> paths, std::vector<FieldTaskType> tasks, const Form& altered,
             std::vector<FieldTaskType> formTasks = {}, const Deleted& deleted = {}) {
    plexora::combine(form, WorkFlowChangeSet(std::move(paths), std::move(tasks), std::move(formTasks), altered),
                     deleted);
}

FieldTaskType task(int n) { return FieldTaskType{n}; }

}  // namespace

TEST(FormCombine, FormLevelTasksAreClearedThenCopiedFromTheWorkflowsForm) {
    Form form = userForm();
    form.clientTasks = {{"openUrl", "old"}};
    form.alertText = "old alert";
    form.alertMessages = {"old message"};
    // Copied with the old values and then given new ones, so each check can tell cleared, kept and
    // copied apart.
    Form altered = form;
    altered.clientTasks = {{"openUrl", "new"}};
    altered.alertText = "new alert";
    altered.alertMessages = {"new message"};
    altered.shouldReloadForm = true;

    // With no form-level tasks the old client tasks, alert text and messages are still wiped. The
    // new ones in the altered form, and its reload flag, stay out because no task asks for them.
    Form empty = form;
    combine(empty, {}, {}, altered);
    EXPECT_TRUE(empty.clientTasks.empty());
    EXPECT_EQ(empty.alertText, "");
    EXPECT_TRUE(empty.alertMessages.empty());
    EXPECT_FALSE(empty.shouldReloadForm);

    Form some = form;
    // In this list 22 brings in the alert text and nothing else that is checked. Given with a
    // field path, the same number copies the field's error text, so its meaning depends on the
    // list it stands in.
    combine(some, {}, {}, altered, {task(22), task(14)});
    EXPECT_EQ(some.alertText, "new alert");
    EXPECT_TRUE(some.clientTasks.empty());
    EXPECT_TRUE(some.alertMessages.empty());

    Form all = form;
    // Together these four tasks bring over the client tasks, the alert text, the messages and the
    // reload flag.
    combine(all, {}, {}, altered, {task(0), task(15), task(22), task(23)});
    EXPECT_EQ(all.clientTasks, altered.clientTasks);
    EXPECT_EQ(all.alertText, "new alert");
    EXPECT_EQ(all.alertMessages, altered.alertMessages);
    EXPECT_TRUE(all.shouldReloadForm);
}

TEST(FormCombine, UnknownPathIsSkippedAndLaterEntriesStillApply) {
    Form form = userForm();
    Form altered = changed<SingleLineField>(form, "Title", [](auto& f) { f.value.value = "new"; });
    // The first two entries name an unknown field and an unknown sub-form. If either ended the
    // loop, Title would not become "new".
    combine(form, {Path::field("Nope"), Path::subFormField("Nope", "r1", "Qty"), Path::field("Title")},
            {task(10), task(10), task(10)}, altered);
    EXPECT_EQ(textOf(form, "Title"), "new");
}

TEST(FormCombine, HideShowDisableEnableFollowTheTaskInOrder) {
    struct Case {
        const char* name;
        std::vector<int> tasks;
        bool hidden, disabled;
    };
    // Each case lists tasks for the same field in order, and the last one for a flag wins: {8, 9}
    // hides and then shows, so the field ends up visible. Hidden and disabled are independent, as
    // {8, 12} sets both.
    const Case cases[] = {
        {"hide", {8}, true, false},         {"hide then show", {8, 9}, false, false},
        {"show then hide", {9, 8}, true, false}, {"disable", {12}, false, true},
        {"disable then enable", {12, 13}, false, false}, {"hide and disable", {8, 12}, true, true},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        // A new form for each case, so that no flag is carried over from the one before.
        Form form = userForm();
        std::vector<FieldTaskType> tasks;
        for (int n : k.tasks) tasks.push_back(task(n));
        // The flags come from the task alone, not from the workflow's form.
        combine(form, std::vector<Path>(tasks.size(), Path::field("Title")), tasks, userForm());
        EXPECT_EQ(form.getField("Title")->isHidden(), k.hidden);
        EXPECT_EQ(form.getField("Title")->isDisabled(), k.disabled);
    }
}

TEST(FormCombine, SubFieldFlagsTouchOnlyTheMatchingSubFieldElseTheWholeField) {
    Form form = userForm();
    // Both tasks name the sub-field "last", so index 1 takes both flags while the first name and
    // the field itself stay visible.
    combine(form, {Path::subField("Full", "last"), Path::subField("Full", "last")}, {task(8), task(12)}, form);
    const auto& full = field<NameField>(form, "Full");
    EXPECT_FALSE(full.isHidden());
    EXPECT_FALSE(full.subFieldList[0].isHidden);
    EXPECT_TRUE(full.subFieldList[1].isHidden);
    EXPECT_TRUE(full.subFieldList[1].isDisabled);

    // Full has no "middle" and Title has no sub-fields. The flag is not dropped in either case but
    // goes to the whole field.
    combine(form, {Path::subField("Full", "middle"), Path::subField("Title", "x")}, {task(8), task(8)}, form);
    EXPECT_TRUE(form.getField("Full")->isHidden());
    EXPECT_TRUE(form.getField("Title")->isHidden());
}

TEST(FormCombine, SubFieldFlagsFromASeparatelyDecodedWorkflowFormLeaveNoDanglingField) {
    // The workflow's form arrives decoded on its own, so the form's fields are
    // shared with nothing: changing one replaces (and frees) the field held
    // before.
    const char* document = R"({"linkName": "visit", "fields": [
        {"type": "name", "linkName": "Full", "subFields": [
            {"type": "firstName", "linkName": "first", "value": "Ann"},
            {"type": "lastName", "linkName": "last", "value": "Lee"}]},
        {"type": "singleLine", "linkName": "Title"}]})";
    // Parsing the same text twice gives two forms with equal content and separate field objects.
    auto decoded = FormDocument::parse(document);
    auto alteredDecoded = FormDocument::parse(document);
    ASSERT_TRUE(decoded.hasValue()) << decoded.error()->localizedDescription();
    ASSERT_TRUE(alteredDecoded.hasValue());
    Form form = std::move(decoded).value();
    const Form altered = std::move(alteredDecoded).value();
    // The test depends on this. Had the forms shared their fields, the altered one would keep a
    // replaced field alive, and using it after the replacement would go unnoticed.
    ASSERT_FALSE(form.sharesFieldsWith(altered));

    // Three tasks in a row change the same field. Each must look the field up again, since the one
    // the previous task worked from may be gone.
    combine(form,
            {Path::subField("Full", "last"), Path::subField("Full", "first"), Path::subField("Full", "none")},
            {task(8), task(12), task(12)}, altered);
    const auto& full = field<NameField>(form, "Full");
    EXPECT_TRUE(full.subFieldList[1].isHidden);
    EXPECT_FALSE(full.subFieldList[0].isHidden);
    EXPECT_TRUE(full.subFieldList[0].isDisabled);
    // A sub-field the field lacks: the whole field takes the flag.
    EXPECT_TRUE(full.isDisabled());
}

TEST(FormCombine, CustomAssistantFieldPassesFlagsToItsInnerField) {
    Form form = userForm();
    // The altered form is the form itself, without any flags set, so the flags found afterwards
    // come from the tasks. The inner field has to take both along with the outer one.
    combine(form, {Path::field("Ask"), Path::field("Ask")}, {task(8), task(12)}, form);
    const auto& ask = field<LumoField>(form, "Ask");
    EXPECT_TRUE(ask.isHidden());
    EXPECT_TRUE(ask.innerField->isHidden());
    EXPECT_TRUE(ask.innerField->isDisabled());
}

TEST(FormCombine, ValuesAreCopiedWholeOrOneSubFieldAtATime) {
    Form base = userForm();
    Form altered = changed<SingleLineField>(base, "Title", [](auto& f) { f.value.value = "new"; });
    altered = changed<NameField>(altered, "Full", [](auto& f) {
        f.subFieldList[0].value = TextFieldValue{"Bea"};
        f.subFieldList[1].value = TextFieldValue{"Moss"};
    });
    // Joins the two parts so that one comparison shows which came over: "Ann Lee" before a merge,
    // "Ann Moss" if just the last name was copied, "Bea Moss" if both were.
    auto names = [](const Form& f) {
        const auto& full = field<NameField>(f, "Full");
        return full.subFieldList[0].textValue()->value + " " + full.subFieldList[1].textValue()->value;
    };

    Form oneSub = base;
    combine(oneSub, {Path::subField("Full", "last")}, {task(10)}, altered);
    EXPECT_EQ(names(oneSub), "Ann Moss");

    // A sub-field the workflow's field lacks falls back to the whole value.
    Form whole = base;
    combine(whole, {Path::subField("Full", "middle")}, {task(10)}, altered);
    EXPECT_EQ(names(whole), "Bea Moss");

    // For a text and a name field these three tasks have the same effect: the whole value is
    // copied.
    for (int t : {7, 10, 26}) {
        SCOPED_TRACE(t);
        Form form = base;
        combine(form, {Path::field("Title"), Path::field("Full")}, {task(t), task(t)}, altered);
        EXPECT_EQ(textOf(form, "Title"), "new");
        EXPECT_EQ(names(form), "Bea Moss");
    }
}

TEST(FormCombine, ValueComesFromTheFieldWithTheSameLinkNameWhenTheWorkflowsFormIsOrderedDifferently) {
    Form form = userForm();
    auto title = std::make_shared<SingleLineField>(at("Title"), "new");
    // Title is at index 1 here but at index 0 in the user's form. A lookup by position would read
    // "Other", so the merge has to go by link name.
    Form altered({text("Other"), title});
    combine(form, {Path::field("Title")}, {task(10)}, altered);
    EXPECT_EQ(textOf(form, "Title"), "new");

    // A field missing from the workflow's form is left alone.
    combine(form, {Path::field("Pick"), Path::field("Title")}, {task(22), task(8)}, altered);
    EXPECT_TRUE(form.getField("Title")->isHidden());
}

TEST(FormCombine, CopiesTakenBeforeTheMergeKeepTheirFields) {
    Form form = userForm();
    // This copy shares its fields with `form`. A merge that changed a field in place instead of
    // replacing it would alter this copy as well.
    Form before = form;
    Form altered = changed<SubFormField>(form, "Rows", [](SubFormField& f) {
        f.updateEntry("r1", qty("r1"), TextFieldValue{"9"});
        f.appendEntry(row("r2"));
    });
    // Three of the tasks hit Rows one after another and each must build on the last: Qty in r1
    // becomes 9, r2 is added, then the sub-form is hidden. Starting again from the original
    // sub-form would lose the earlier steps.
    combine(form, {qty("r1"), Path::field("Rows"), Path::field("Rows"), Path::field("Title")},
            {task(10), task(11), task(8), task(8)}, altered);
    EXPECT_EQ(rowIds(form), (std::vector<std::string>{"r1", "r2"}));
    EXPECT_EQ(rowText(form, "r1", qty("r1")), "9");
    EXPECT_TRUE(form.getField("Rows")->isHidden());
    EXPECT_EQ(rowIds(before), (std::vector<std::string>{"r1"}));
    EXPECT_EQ(rowText(before, "r1", qty("r1")), "1");
    EXPECT_FALSE(before.getField("Rows")->isHidden());
    EXPECT_FALSE(before.getField("Title")->isHidden());
    // The workflow's form is a source to copy from; the merge must not take its rows away.
    EXPECT_EQ(rowIds(altered), (std::vector<std::string>{"r1", "r2"}));
}

// A form long enough that its copies share their fields in several pieces:
// merging into one copy, again or in another order, must give the same form
// and never show through the form it was copied from or a copy taken between.
TEST(FormCombine, MergesIntoCopiesOfALongFormAreRepeatableAndStayInTheirCopy) {
    constexpr int count = 120;
    std::vector<FieldPtr> fields;
    for (int i = 0; i < count; ++i) fields.push_back(text("f" + std::to_string(i)));
    const Form source(std::move(fields));
    auto valueOf = [](const Form& form, int i) { return textOf(form, "f" + std::to_string(i)); };
    auto hiddenAt = [](const Form& form, int i) {
        return form.getField("f" + std::to_string(i))->isHidden();
    };

    // Two workflows' answers on fields far apart, and one each beside the
    // other's, so that both reach the same pieces of the form.
    struct Answer {
        std::vector<Path> paths;
        std::vector<FieldTaskType> tasks;
        Form altered;
    };
    // Builds an answer step by step from `source`. Each index in `values` gets the text followed
    // by its number, so 31 with "a" gives "a31", and each index in `hidden` gets the flag. A path
    // and a task are pushed together every time, which keeps the two lists the same length.
    auto answer = [&](std::vector<int> values, std::vector<int> hidden, const std::string& text) {
        Answer out{{}, {}, source};
        for (int i : values) {
            out.altered = changed<SingleLineField>(
                out.altered, "f" + std::to_string(i),
                [&](SingleLineField& f) { f.value.value = text + std::to_string(i); });
            out.paths.push_back(Path::field("f" + std::to_string(i)));
            out.tasks.push_back(FieldTaskType::setValue());
        }
        for (int i : hidden) {
            out.altered =
                changed<SingleLineField>(out.altered, "f" + std::to_string(i),
                                         [](SingleLineField& f) { f.mutableBase().isHidden = true; });
            out.paths.push_back(Path::field("f" + std::to_string(i)));
            out.tasks.push_back(FieldTaskType::hide());
        }
        return out;
    };
    // The two answers have no field in common. That is what makes the order of merging irrelevant,
    // and a shared index here would break the comparison with the other way round.
    const Answer first = answer({0, 31, 32, 64, 119}, {5}, "a");
    const Answer second = answer({1, 33, 100}, {6, 118}, "b");
    // Every call starts from a fresh copy of `source`. If an earlier merge had leaked into the
    // source, the next result would begin with it.
    auto merged = [&](const std::vector<const Answer*>& order) {
        Form form = source;
        for (const Answer* a : order) combine(form, a->paths, a->tasks, a->altered);
        return form;
    };

    const Form once = merged({&first, &second});
    const struct {
        const char* label;
        std::vector<const Answer*> order;
    } orders[] = {
        {"each twice", {&first, &first, &second, &second}},
        {"the other way round", {&second, &first}},
        {"one between the other's two", {&first, &second, &first}},
    };
    for (const auto& row : orders) {
        SCOPED_TRACE(row.label);
        const Form again = merged(row.order);
        // Goes through all 120 fields, not just the changed ones, so a change that landed on a
        // neighbour is found too.
        for (int i = 0; i < count; ++i) {
            EXPECT_EQ(valueOf(again, i), valueOf(once, i)) << i;
            EXPECT_EQ(hiddenAt(again, i), hiddenAt(once, i)) << i;
        }
    }
    EXPECT_EQ(valueOf(once, 31), "a31");
    EXPECT_EQ(valueOf(once, 33), "b33");
    EXPECT_TRUE(hiddenAt(once, 118));

    // A copy taken between two merges keeps what it had.
    Form form = source;
    combine(form, first.paths, first.tasks, first.altered);
    // Shares its fields with `form` just before the second merge. It must keep a32 from the first
    // answer and show nothing of the second: f33 stays empty and f6 visible.
    const Form between = form;
    combine(form, second.paths, second.tasks, second.altered);
    EXPECT_EQ(valueOf(between, 33), "");
    EXPECT_FALSE(hiddenAt(between, 6));
    EXPECT_EQ(valueOf(between, 32), "a32");
    EXPECT_EQ(valueOf(form, 33), "b33");
    // After all the merges above, the form they were copied from must still be empty and visible
    // throughout.
    for (int i = 0; i < count; ++i) {
        EXPECT_EQ(valueOf(source, i), "") << i;
        EXPECT_FALSE(hiddenAt(source, i)) << i;
    }
}

TEST(FormCombine, RowsAddedAtTheEndStopAtAKnownOrDeletedRow) {
    struct Case {
        const char* name;
        std::vector<std::string> alteredRows;
        Deleted deleted;
        std::vector<std::string> expected;
    };
    // The result is as if the workflow's rows were read from the last one back, up to the first
    // that the form knows or the user deleted; what lies after it is added in order. With r3
    // deleted the reading stops at once, so r2 is not added either. With r2 deleted, r3 is still
    // added. If no row stops it, r4 and r5 both go behind r1.
    const Case cases[] = {
        {"new rows after a known one", {"r1", "r2", "r3"}, {}, {"r1", "r2", "r3"}},
        {"last row deleted on the device", {"r1", "r2", "r3"}, {{"r3", "x"}}, {"r1"}},
        {"middle row deleted on the device", {"r1", "r2", "r3"}, {{"r2", "x"}}, {"r1", "r3"}},
        {"nothing new", {"r0", "r1"}, {}, {"r1"}},
        {"no known row", {"r4", "r5"}, {}, {"r1", "r4", "r5"}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        Form form = userForm();
        Form altered = changed<SubFormField>(form, "Rows", [&](SubFormField& f) {
            // The altered sub-form gets exactly the listed rows, with no values, so the case alone
            // decides what the merge can find.
            f.deleteAllEntries();
            for (const auto& id : k.alteredRows) f.appendEntry(row(id));
        });
        combine(form, {Path::field("Rows")}, {task(11)}, altered, {}, k.deleted);
        EXPECT_EQ(rowIds(form), k.expected);
    }
}

TEST(FormCombine, ClearingASubFormTakesTheWorkflowsRowsWhole) {
    Form form = userForm();
    Form altered = changed<SubFormField>(form, "Rows", [](SubFormField& f) {
        f.deleteAllEntries();
        f.appendEntry(row("r7", {{qty("r7"), TextFieldValue{"7"}}}));
    });
    // Task 7 replaces the rows, where task 11 adds to them: r1 disappears and r7 arrives together
    // with its value.
    combine(form, {Path::field("Rows")}, {task(7)}, altered);
    EXPECT_EQ(rowIds(form), (std::vector<std::string>{"r7"}));
    EXPECT_EQ(rowText(form, "r7", qty("r7")), "7");
}

TEST(FormCombine, RowValuesAreStoredRemovedOrLeftAlone) {
    Form base = userForm();
    base = changed<SubFormField>(base, "Rows", [](SubFormField& f) {
        f.appendEntry(row("r2", {{qty("r2"), TextFieldValue{"2"}}}));
    });
    Form altered = changed<SubFormField>(base, "Rows", [](SubFormField& f) {
        f.updateEntry("r1", qty("r1"), TextFieldValue{"10"});
        // The workflow's row r2 remains but has no Qty any more. The merge must read that as a
        // removal and drop the 2 from the user's row, not keep it.
        f.deleteFieldValue(qty("r2"), "r2");
        f.updateEntry("r1", who("r1", "first"), TextFieldValue{"Cy"});
        f.updateEntry("r1", who("r1", "last"), TextFieldValue{"Ng"});
    });

    Form form = base;
    // The last path names the whole field Who in r1. Its value is kept as two entries, one for
    // each sub-field, and both have to be copied.
    combine(form, {qty("r1"), qty("r2"), Path::subFormField("Rows", "r1", "Who")}, {task(10), task(26), task(10)},
            altered);
    EXPECT_EQ(rowText(form, "r1", qty("r1")), "10");
    EXPECT_EQ(rowText(form, "r2", qty("r2")), std::nullopt);
    EXPECT_EQ(rowText(form, "r1", who("r1", "first")), "Cy");
    EXPECT_EQ(rowText(form, "r1", who("r1", "last")), "Ng");

    // A row the workflow's sub-form lacks, or a field the sub-form does not
    // define, changes nothing.
    Form untouched = base;
    combine(untouched, {qty("r9"), Path::subFormField("Rows", "r1", "Nope")}, {task(10), task(10)}, altered);
    // Compares the entries whole, so a stray value or an added row r9 would show up.
    EXPECT_EQ(rowsOf(untouched).getEntries(), rowsOf(base).getEntries());
}

TEST(FormCombine, RowFlagsComeFromTheWorkflowsRow) {
    Form form = userForm();
    Form altered = changed<SubFormField>(form, "Rows", [](SubFormField& f) {
        f.updateFieldsHiddenEntry(true, qty("r1"));
        f.updateFieldsDisabledEntry(true, qty("r1"));
    });
    // Task 9 shows a top-level field, but here Qty ends up hidden, because the flag in the
    // workflow's row is true. For rows the task says which flag to copy, not what it should be.
    combine(form, {qty("r1"), qty("r1"), who("r1", "first")}, {task(9), task(12), task(8)}, altered);
    const SubFormEntry* r1 = rowsOf(form).getEntry("r1");
    ASSERT_NE(r1, nullptr);
    EXPECT_EQ(r1->hidden.at(qty("r1")), true);
    EXPECT_EQ(r1->disabled.at(qty("r1")), true);
    // The workflow's row has no flag for the sub-field, so none is stored.
    EXPECT_EQ(r1->hidden.count(who("r1", "first")), 0u);
}

TEST(FormCombine, AddAndDeleteRowFlagsFollowTheWorkflowsSubForm) {
    Form form = userForm();
    Form altered = changed<SubFormField>(form, "Rows", [](SubFormField& f) {
        f.allowAddRow = false;
        f.allowDeleteRow = false;
    });
    // Task 2 copies the permission to add rows and leaves the one to delete rows alone, though the
    // altered form has both off. On Title, which is no sub-form, it has nothing to do.
    combine(form, {Path::field("Rows"), Path::field("Title")}, {task(2), task(2)}, altered);
    EXPECT_FALSE(rowsOf(form).allowAddRow);
    EXPECT_TRUE(rowsOf(form).allowDeleteRow);
    combine(form, {Path::field("Rows")}, {task(3)}, altered);
    EXPECT_FALSE(rowsOf(form).allowDeleteRow);
}

TEST(FormCombine, SelectionAndNewChoicesOfChoiceAndARFields) {
    Form base = userForm();
    Form altered = changed<DropdownField>(base, "Pick", [](DropdownField& f) {
        // Of these three choices the user's list already has "b". The "a" differs from the
        // existing one by its label alone.
        f.value.choices = {c("b"), c("c"), {"a", "Other label"}};
        f.value.selectedChoice = c("c");
        f.value.modifiedChoices = {c("c")};
        f.value.existingChoicesCleared = true;
    });
    altered = changed<MultiSelectField>(altered, "Many", [](MultiSelectField& f) {
        f.value.choices = {c("d")};
        f.value.selectedChoices = {c("a"), c("b")};
    });
    altered = changed<ARField>(altered, "Model", [](ARField& f) {
        f.value.model = ARModel{"m1", "Chair", "chair.usdz"};
        f.value.annotation = {ARTag{"t1", "Leg", 1, 2, 3}};
        f.value.saturation.value = 0.5;
    });
    std::vector<Path> paths{Path::field("Pick"), Path::field("Many"), Path::field("Model")};

    Form selected = base;
    // These tasks copy the selection and nothing around it. "c" becomes the selected choice
    // although the user's list lacks it, and neither the list nor the cleared flag changes.
    combine(selected, paths, {task(17), task(19), task(18)}, altered);
    const auto& pick = field<DropdownField>(selected, "Pick").value;
    EXPECT_EQ(pick.selectedChoice, c("c"));
    EXPECT_EQ(pick.choices, (std::vector<Choice>{c("a"), c("b")}));
    EXPECT_FALSE(pick.existingChoicesCleared);
    EXPECT_EQ(field<MultiSelectField>(selected, "Many").value.selectedChoices, (std::vector<Choice>{c("a"), c("b")}));
    const auto& ar = field<ARField>(selected, "Model").value;
    EXPECT_EQ(ar.model->id, "m1");
    EXPECT_EQ(ar.annotation.size(), 1u);
    // The model and its tags come over with the selection, but the saturation of 0.5 does not; the
    // user's form keeps its 1.0.
    EXPECT_EQ(ar.saturation.value, 1.0);

    Form added = base;
    combine(added, paths, {task(21), task(21), task(21)}, altered);
    const auto& addedPick = field<DropdownField>(added, "Pick").value;
    // New choices go behind the existing ones in the workflow's order. "b" is skipped as equal;
    // "a" with the other label counts as new, so the key appears twice.
    EXPECT_EQ(addedPick.choices, (std::vector<Choice>{c("a"), c("b"), c("c"), {"a", "Other label"}}));
    // Adding choices leaves the selection alone, even though the altered field has "c" selected.
    // The modified choices and the cleared flag are copied along.
    EXPECT_EQ(addedPick.selectedChoice, std::nullopt);
    EXPECT_EQ(addedPick.modifiedChoices, (std::vector<Choice>{c("c")}));
    EXPECT_TRUE(addedPick.existingChoicesCleared);
    EXPECT_EQ(field<MultiSelectField>(added, "Many").value.choices, (std::vector<Choice>{c("a"), c("b"), c("d")}));
    EXPECT_EQ(field<ARField>(added, "Model").value.model->id, "m1");

    // A choice task on fields of different kinds changes nothing.
    Form mixed = base;
    // Here Pick is a multi-select, while the user's form has a dropdown under that name. The value
    // types do not match, so the merge must leave the field as it is.
    Form swapped({text("Title"), std::make_shared<MultiSelectField>(at("Pick"))});
    combine(mixed, {Path::field("Pick")}, {task(17)}, swapped);
    EXPECT_EQ(field<DropdownField>(mixed, "Pick").value, field<DropdownField>(base, "Pick").value);
}

TEST(FormCombine, ErrorTextIsCopiedEvenWhenEmpty) {
    Form form = changed<SingleLineField>(userForm(), "Title", [](auto& f) { f.mutableBase().errorMessage = "bad"; });
    // An empty error is a value to copy and not a sign that there is nothing to do; it is how
    // "bad" gets removed.
    Form altered = changed<SingleLineField>(form, "Title", [](auto& f) { f.mutableBase().errorMessage = ""; });
    combine(form, {Path::field("Title")}, {task(22)}, altered);
    EXPECT_EQ(form.getField("Title")->errorMessage(), "");
    altered = changed<SingleLineField>(form, "Title", [](auto& f) { f.mutableBase().errorMessage = "worse"; });
    combine(form, {Path::field("Title")}, {task(22)}, altered);
    EXPECT_EQ(form.getField("Title")->errorMessage(), "worse");
}

TEST(FormCombine, ChangedSubFormDefinitionsReachTheFormAndItsRows) {
    Form base = userForm();
    base = changed<SubFormField>(base, "Rows", [](SubFormField& f) { f.appendEntry(row("r2")); });
    // The new definition differs in three ways that can be checked one by one: it is hidden,
    // disabled and limited to 3 characters.
    auto hiddenQty = std::make_shared<SingleLineField>(at("Qty", 1, true));
    hiddenQty->mutableBase().isDisabled = true;
    hiddenQty->maxCharacters = 3;
    Form altered = changed<SubFormField>(base, "Rows", [&](SubFormField& f) {
        f.replaceField(hiddenQty);
        f.hiddenOnLoad = {{Path::field("Who"), true}};
    });

    // Field path: definitions and hidden-on-load map, rows untouched.
    Form whole = base;
    // With the path of the sub-form itself, the definitions change but r1 gets no hidden flag.
    combine(whole, {Path::field("Rows")}, {task(27)}, altered);
    EXPECT_EQ(dynamic_cast<const SingleLineField&>(*rowsOf(whole).getField("Qty")).maxCharacters, 3);
    EXPECT_EQ(rowsOf(whole).hiddenOnLoad, rowsOf(altered).hiddenOnLoad);
    EXPECT_TRUE(rowsOf(whole).getEntry("r1")->hidden.empty());

    // Row path: the one definition, and every row takes its flags.
    Form one = base;
    // The path names r1, but r2 has to take the flags as well, since one definition of Qty serves
    // all the rows.
    combine(one, {qty("r1")}, {task(27)}, altered);
    const auto& rows = rowsOf(one);
    EXPECT_EQ(dynamic_cast<const SingleLineField&>(*rows.getField("Qty")).maxCharacters, 3);
    for (const char* id : {"r1", "r2"}) {
        SCOPED_TRACE(id);
        EXPECT_TRUE(rows.getEntry(id)->hidden.at(qty(id)));
        EXPECT_TRUE(rows.getEntry(id)->disabled.at(qty(id)));
    }
    EXPECT_EQ(rows.hiddenOnLoad, rowsOf(altered).hiddenOnLoad);

    // The hidden-on-load entry wins over the definition's own flag.
    Form onLoad = base;
    // The definition says hidden and the map says visible for Qty. The map decides, so the rows
    // end up with false.
    Form shownOnLoad = changed<SubFormField>(altered, "Rows", [](SubFormField& f) {
        f.hiddenOnLoad = {{Path::field("Qty"), false}};
    });
    combine(onLoad, {qty("r2")}, {task(27)}, shownOnLoad);
    // The task named r2, and the flag is read from r1, which again shows that the change reaches
    // the other rows.
    EXPECT_FALSE(rowsOf(onLoad).getEntry("r1")->hidden.at(qty("r1")));
}

}  // namespace combinetest
