/*
 * Checks the form model through its public calls: field kinds, access paths, forms and their
 * copies, sub form rows, change sets, stored links and the parsing of typed texts. Two small
 * helpers build text fields, which the form tests put into forms and then copy, write and look up.
 * The larger tests keep a plain model beside the real form, apply the same step to both and
 * compare them, so a change leaking between copies shows up as a difference. Values are not edited
 * in a held field as a rule: setting one gives a new field, or null when refused, which the caller
 * then puts into the form. The tests share no state and can run in any order.
 */
#include <gtest/gtest.h>

#include <map>
#include <random>
#include <thread>
#include <unordered_map>

#include "RIRavaRodidirov/Form/Fields.h"
#include "RIRavaRodidirov/Form/Form.h"
#include "RIRavaRodidirov/Form/SubFormField.h"
#include "RIRavaRodidirov/Form/URLUtil.h"
#include "RIRavaRodidirov/Form/WorkFlowChangeSet.h"

using namespace RIRavaRodidirov;

namespace {

// The display name is set to the link name as well, so a test that names a field needs only one
// text.
FieldBase named(std::string linkName) {
    FieldBase base;
    base.linkName = linkName;
    base.displayName = linkName;
    return base;
}

// Without a value the field holds an empty text, which is enough for tests that look only at names
// and positions.
FieldPtr text(std::string linkName, std::string value = {}) {
    return std::make_shared<SingleLineField>(named(std::move(linkName)), std::move(value));
}

}  // namespace

// Position and raw value are separate number ranges that overlap, so mixing them up gives a wrong
// kind and not an error: 34 as a raw value is time, but as a position it is password.
TEST(FormFieldType, PositionsAndRawValuesDifferWhereTheTableSaysSo) {
    struct Row {
        FieldType type;
        int position;
        int raw;
        const char* name;
    };
    const Row rows[] = {
        {FieldType::singleLine, 0, 1, "singleLine"},   {FieldType::integration, 30, 31, "integration"},
        {FieldType::time, 31, 34, "time"},             {FieldType::audio, 32, 32, "audio"},
        {FieldType::video, 33, 33, "video"},           {FieldType::password, 34, 40, "password"},
        {FieldType::picklist, 35, 1100, "picklist"},   {FieldType::newRadio, 36, 1101, "newRadio"},
        {FieldType::usersMultiSelect, 37, 2600, "usersMultiSelect"}, {FieldType::lumo, 38, 3900, "lumo"},
        {FieldType::ar, 39, 41, "ar"},                 {FieldType::unknown, 40, -1, "unknown"},
    };
    // Each row is checked in both directions, from the kind to its numbers and name and from each
    // number back to the kind.
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(position(row.type), row.position);
        EXPECT_EQ(rawValue(row.type), row.raw);
        EXPECT_EQ(fieldTypeFromRawValue(row.raw), row.type);
        EXPECT_EQ(fieldTypeAtPosition(row.position), row.type);
        EXPECT_EQ(fieldTypeName(row.type), row.name);
    }
}

// Walks the positions from 0 up to the count, so a kind added to the table is covered here without
// a new row. Raw values and names must be unique for this to hold, since two kinds sharing one
// could not both come back.
TEST(FormFieldType, EveryKindRoundTripsAndUnknownNumbersGiveNone) {
    for (int p = 0; p < fieldTypeCount; ++p) {
        auto type = fieldTypeAtPosition(p);
        ASSERT_TRUE(type);
        EXPECT_EQ(fieldTypeFromRawValue(rawValue(*type)), type);
        EXPECT_EQ(fieldTypeNamed(fieldTypeName(*type)), type);
    }
    // 35 is a position (picklist) but no raw value, while 42 and 1102 lie just past the raw values
    // 41 (ar) and 1101 (newRadio). The raw value -1 is not in this list because it belongs to the
    // kind unknown.
    for (int bad : {0, 35, 42, 1102, 9999}) EXPECT_FALSE(fieldTypeFromRawValue(bad)) << bad;
    EXPECT_FALSE(fieldTypeAtPosition(-1));
    // Position 40 is unknown, the last one, so 41 is the first past the end.
    EXPECT_FALSE(fieldTypeAtPosition(41));
}

TEST(FormAccessPath, KindsAreDistinctKeysAndNameTheirTopLevelField) {
    auto field = FieldAccessPath::field("a");
    auto sub = FieldAccessPath::subField("name", "first");
    auto row = FieldAccessPath::subFormField("items", "e1", "qty");
    // The composite field's name comes first and the sub form's second, unlike subFormField, which
    // starts with the sub form. Hence the top level name below is "items" and the field name is
    // "name".
    auto rowSub = FieldAccessPath::subFormSubField("name", "items", "e1", "first");

    EXPECT_EQ(field.topLevelLinkName(), "a");
    EXPECT_EQ(sub.topLevelLinkName(), "name");
    EXPECT_EQ(row.topLevelLinkName(), "items");
    EXPECT_EQ(rowSub.topLevelLinkName(), "items");
    EXPECT_EQ(row.fieldLinkName(), "qty");
    EXPECT_EQ(rowSub.fieldLinkName(), "name");
    EXPECT_EQ(rowSub.entryId(), "e1");
    EXPECT_EQ(rowSub.subFieldLinkName(), "first");

    // The same texts in another kind, or in another order, are another key.
    std::unordered_map<FieldAccessPath, int> map{{field, 0}, {sub, 1}, {row, 2}, {rowSub, 3}};
    // The swapped texts make a fifth key beside the four the map started with.
    map[FieldAccessPath::subField("first", "name")] = 4;
    // Built anew from the same texts, this path equals row and hashes alike, so it overwrites the
    // 2 stored there with 5 and the size stays at five.
    map[FieldAccessPath::subFormField("items", "e1", "qty")] = 5;
    EXPECT_EQ(map.size(), 5u);
    EXPECT_EQ(map.at(row), 5);
    EXPECT_EQ(map.at(FieldAccessPath::subFormSubField("name", "items", "e1", "first")), 3);
}

// Follows one field through an edit and two renames, and checks after them that the form copied
// from keeps its own values and that a later snapshot keeps its own names.
TEST(FormModel, CopiesShareFieldsUntilOneIsReplaced) {
    Form original({text("a", "1"), text("b", "2")});
    Form copy = original;
    EXPECT_TRUE(copy.sharesFieldsWith(original));

    // setValueFor leaves the field it is called on alone and returns a changed one, so neither
    // form differs until setField puts the result in.
    auto changed = copy.getField("b")->setValueFor(TextFieldValue{"changed"});
    ASSERT_TRUE(changed);
    ASSERT_TRUE(copy.setField(changed, *copy.getIndex("b")));

    EXPECT_FALSE(copy.sharesFieldsWith(original));
    EXPECT_EQ(original.getValue(1), InputValues(TextFieldValue{"2"}));
    EXPECT_EQ(copy.getValue(1), InputValues(TextFieldValue{"changed"}));
    // The untouched field is still the same object in both.
    EXPECT_EQ(copy.getField("a"), original.getField("a"));

    // Renaming through a replacement: the copy taken before keeps its fields and names.
    Form snapshot = copy;
    // The field at index 1 goes from b to c to d. The second write must also take c out of the
    // index, or a name that no field holds any more would still be found.
    ASSERT_TRUE(copy.setField(text("c", "3"), 1));
    ASSERT_TRUE(copy.setField(text("d", "4"), 1));
    EXPECT_EQ(copy.getIndex("d"), 1u);
    EXPECT_FALSE(copy.getIndex("b"));
    EXPECT_FALSE(copy.getIndex("c"));
    EXPECT_EQ(snapshot.getIndex("b"), 1u);
    EXPECT_FALSE(snapshot.getIndex("d"));
    EXPECT_EQ(snapshot.getValue(1), InputValues(TextFieldValue{"changed"}));
}

// Forms copied from one another share their fields in pieces; a write into
// one form must never show through another that shared the written piece,
// nor through a list of fields taken before.
TEST(FormModel, WritesIntoCopiesOfALargeFormNeverShowThroughAnother) {
    constexpr std::size_t count = 100;  // several pieces, the last one partly filled
    std::vector<FieldPtr> fields;
    std::vector<std::string> values;
    for (std::size_t i = 0; i < count; ++i) {
        fields.push_back(text("f" + std::to_string(i), "v" + std::to_string(i)));
        values.push_back("v" + std::to_string(i));
    }
    Form original(std::move(fields));
    // The expected content of one form, in plain vectors that copy deeply, so the model itself
    // can't show the sharing faults looked for.
    struct Model {
        std::vector<std::string> values;
        std::vector<std::string> names;
    };
    std::vector<std::string> names;
    for (std::size_t i = 0; i < count; ++i) names.push_back("f" + std::to_string(i));
    Model originalModel{values, names};

    Form a = original;
    Model aModel = originalModel;
    // The new field takes the name the model has at that index, so the write changes the value
    // only. The lambda returns void because ASSERT_TRUE needs that, and a failed assertion leaves
    // the lambda, not the test.
    auto write = [](Form& form, Model& model, std::size_t index, const std::string& value) {
        ASSERT_TRUE(form.setField(text(model.names[index], value), index));
        model.values[index] = value;
    };
    write(a, aModel, 5, "a5");
    // Taken after a5 is written and before the steps below, so this list must go on showing a5 at
    // index 5 but v7 at index 7, even once a holds a7.
    const FieldList snapshot = a.fields();
    const Model snapshotModel = aModel;

    // b is copied after a5 was written and so starts with it. Index 5 therefore ends as a5 in both
    // a and b, and as o5 in original alone.
    Form b = a;
    Model bModel = aModel;
    // The order matters: writes alternate between forms that still share pieces. Index 32 is
    // written in a and then in b, and must end as a32, b32 and, in original, v32.
    const struct Step {
        Form* form;
        Model* model;
        std::size_t index;
        const char* value;
    } steps[] = {
        {&b, &bModel, 6, "b6"},              // beside a's own write
        {&a, &aModel, 7, "a7"},              // into the piece b took from a
        {&b, &bModel, count - 1, "b-last"},  // the last, partly filled piece
        {&b, &bModel, 0, "b0"},
        {&original, &originalModel, 5, "o5"},
        {&a, &aModel, 31, "a31"},  // either side of a piece's edge
        {&a, &aModel, 32, "a32"},
        {&b, &bModel, 32, "b32"},
    };
    for (const Step& step : steps) write(*step.form, *step.model, step.index, step.value);
    // A replacement under another name renames only in the form written.
    ASSERT_TRUE(b.setField(text("renamed", "r"), 40));
    bModel.names[40] = "renamed";
    bModel.values[40] = "r";

    auto check = [](const char* label, const FieldList& list, const Model& model) {
        SCOPED_TRACE(label);
        ASSERT_EQ(list.size(), model.values.size());
        std::size_t i = 0;
        // Walks the list by iterator and compares with access by index at the same place, as the
        // two ways of reading must agree across the edges between pieces.
        for (const FieldPtr& field : list) {
            EXPECT_EQ(field->linkName(), model.names[i]) << i;
            EXPECT_EQ(field->getValue(), InputValues(TextFieldValue{model.values[i]})) << i;
            EXPECT_EQ(field, list[i]) << i;
            ++i;
        }
        // Catches a walk that stops early, which the checks inside the loop would not notice.
        EXPECT_EQ(i, model.values.size());
    };
    check("original", original.fields(), originalModel);
    check("a", a.fields(), aModel);
    check("b", b.fields(), bModel);
    check("list taken from a before the copies were written", snapshot, snapshotModel);
    // b's rename at index 40 must reach neither the form it was copied from nor the first one, in
    // either direction: the old name is still found and the new one is not.
    for (const auto* entry : {&original, &a}) {
        EXPECT_EQ(entry->getIndex("f40"), 40u);
        EXPECT_FALSE(entry->getIndex("renamed"));
    }
    EXPECT_EQ(b.getIndex("renamed"), 40u);
    EXPECT_FALSE(b.getIndex("f40"));
    // Fields nobody wrote are still the very same objects in every copy.
    EXPECT_EQ(a.getField("f50"), original.getField("f50"));
    // Index 8 lies close to the written 5, 6 and 7, so this shows that a write replaces the one
    // field and leaves its neighbours as the same objects.
    EXPECT_EQ(b.getField("f8"), original.getField("f8"));
}

// The index by link name is read from the fields only when first looked up.
// Over generated forms (repeated names included) and random copies, writes,
// renames, in-place changes and replacements, with look-ups before, between
// and after them, every form finds each name where an index made
// from the fields as they are now would: each name with the first field
// that holds it (a renamed field's old name passes to a later field of that
// name, its new name comes to it from a later one).
TEST(FormModel, LookUpsFindNamesAsAnIndexKeptFromTheStartWould) {
    // The seed is fixed and the generator's sequence is set by the C++ standard, so a failing
    // trial comes back the same on the next run.
    std::mt19937 random(20270102);
    // Gives a number from 0 to below - 1. below must be above zero, as the remainder by zero is
    // undefined; that is why the steps that pick a field first check that the model has names.
    const auto pick = [&](int below) { return int(random() % unsigned(below)); };
    // With thirty names and up to 49 fields, repeated names are common, which is the case the
    // first-holder rule is about.
    const auto name = [&] { return "n" + std::to_string(pick(30)); };
    struct Model {
        std::vector<std::string> names;
        std::map<std::string, std::size_t> index;
        void made() {
            index.clear();
            // emplace does nothing for a key already present, so the first field of a name wins:
            // names n3, n7, n3 give n3 at 0 and n7 at 1.
            for (std::size_t i = 0; i < names.size(); ++i) index.emplace(names[i], i);
        }
    };
    const auto generated = [&](int count, std::vector<FieldPtr>& fields) {
        Model model;
        for (int i = 0; i < count; ++i) {
            model.names.push_back(name());
            fields.push_back(text(model.names.back()));
            // A null goes to the form only, not to the model, so indexes count the fields that
            // remain: n1, null, n2 must put n2 at 1.
            if (pick(8) == 0) fields.push_back(nullptr);  // left out
        }
        model.made();
        return model;
    };
    for (int trial = 0; trial < 60; ++trial) {
        SCOPED_TRACE("trial " + std::to_string(trial));
        // forms[i] and models[i] belong together, so anything done to one vector has to be done to
        // the other at the same place.
        std::vector<Form> forms;
        std::vector<Model> models;
        {
            std::vector<FieldPtr> fields;
            models.push_back(generated(pick(50), fields));
            forms.emplace_back(std::move(fields));
        }
        const auto check = [&](std::size_t f, const std::string& looked) {
            const auto& index = models[f].index;
            const auto found = index.find(looked);
            const auto expected = found == index.end() ? std::optional<std::size_t>()
                                                       : std::optional<std::size_t>(found->second);
            EXPECT_EQ(forms[f].getIndex(looked), expected) << "form " << f << " name " << looked;
        };
        for (int step = 0; step < 40; ++step) {
            const std::size_t f = std::size_t(pick(int(forms.size())));
            // Taken anew in each step, because the copy case below appends to models, which may
            // move its elements and leave an older reference dangling.
            Model& model = models[f];
            switch (pick(7)) {
                case 0:  // a copy sharing fields and index
                    // Four forms at most, so that writes keep falling on forms that still share
                    // with one another.
                    if (forms.size() < 4) {
                        forms.push_back(forms[f]);
                        models.push_back(model);
                    }
                    break;
                case 1:  // a write under the same name
                case 2:  // a write under another name
                    if (!model.names.empty()) {
                        const std::size_t at = std::size_t(pick(int(model.names.size())));
                        // About half of the writes keep the name. The others draw one that may
                        // already be held elsewhere: with n1, n2, n1, renaming index 0 to n5 must
                        // make n1 lead to index 2.
                        const std::string renamed = pick(2) ? model.names[at] : name();
                        ASSERT_TRUE(forms[f].setField(text(renamed), at));
                        model.names[at] = renamed;
                        model.made();
                    }
                    break;
                case 3:  // renamed in place where the form alone holds the field
                    if (!model.names.empty()) {
                        const std::size_t at = std::size_t(pick(int(model.names.size())));
                        // Null when another holder shares the field, and then the step does
                        // nothing. Changing a shared field in place would show through the other
                        // forms.
                        if (FieldProtocol* alone = forms[f].fieldHeldAlone(at)) {
                            // Not indexed again: the index is the one of the fields before.
                            alone->mutableBase().linkName = "inPlace";
                            // This step may come before any look-up in the form, and the new name
                            // must be missing even then. The index therefore has to be settled
                            // before the pointer is handed out, not read from the changed field
                            // afterwards.
                            EXPECT_FALSE(forms[f].getIndex("inPlace"));
                            // The old name is put back before anything else happens, since the
                            // model never learned of the change and a later reading of the fields
                            // would find the wrong name.
                            alone->mutableBase().linkName = model.names[at];
                            check(f, model.names[at]);
                        }
                    }
                    break;
                case 4: {  // the whole list replaced
                    std::vector<FieldPtr> fields;
                    // model is a reference into models, so this assignment replaces the expected
                    // content of form f itself.
                    model = generated(pick(20), fields);
                    forms[f].replace(std::move(fields));
                    break;
                }
                default:
                    // Look-ups at random moments make some forms read their index early and leave
                    // others to read it after several writes. Names that no field holds are asked
                    // for too.
                    for (int i = 0; i < 5; ++i) check(f, name());
            }
        }
        for (std::size_t f = 0; f < forms.size(); ++f) {
            // Counts distinct names and not fields: two fields both named n1 count once.
            EXPECT_EQ(forms[f].linkNameCount(), models[f].index.size()) << "form " << f;
            // Asks every form for all thirty names, so damage done to a form that was not the one
            // written is found as well.
            for (int n = 0; n < 30; ++n) check(f, "n" + std::to_string(n));
        }
    }
}

// Copies handed to other threads share an index not read yet: the first
// look-ups on each thread read it once between them.
TEST(FormModel, CopiesOnTwoThreadsLookUpTheirSharedIndexAtOnce) {
    std::vector<FieldPtr> fields;
    for (int i = 0; i < 2000; ++i) fields.push_back(text("f" + std::to_string(i)));
    // No look-up may be made before the threads start, or the index would already be there and the
    // test would no longer cover two threads arriving at it together.
    const Form original(std::move(fields));
    Form a = original, b = original;
    std::optional<std::size_t> foundA, foundB;
    // Each thread writes only its own result, and the results are read after both joins, so the
    // test adds no race of its own.
    std::thread first([&] { foundA = a.getIndex("f1999"); });
    std::thread second([&] { foundB = b.getIndex("f1000"); });
    first.join();
    second.join();
    EXPECT_EQ(foundA, 1999u);
    EXPECT_EQ(foundB, 1000u);
    // The form the copies came from must find names as well once the threads are done.
    EXPECT_EQ(original.getIndex("f7"), 7u);
}

TEST(FormModel, OutOfRangeAndRefusedWritesChangeNothing) {
    Form form({text("a", "1")});
    // The form has one field, so index 0 is the only one that can be written.
    EXPECT_FALSE(form.setField(text("a"), 5));
    EXPECT_FALSE(form.setField(nullptr, 0));
    // Without an index the field goes to the place of its own link name. No field is called
    // missing, so the write is refused and nothing is appended.
    EXPECT_FALSE(form.setField(text("missing")));
    EXPECT_TRUE(form.getValue(9).isNone());
    // A text field refuses a Bool.
    EXPECT_EQ(form.getField("a")->setValueFor(DecisionFieldValue{true}), nullptr);
    // Checked last, so that it covers the refused writes above together.
    EXPECT_EQ(form.getValue(0), InputValues(TextFieldValue{"1"}));
}

TEST(FormModel, AnImagesLinkEditNamesTheImageAndKeepsItsFileOnlyForTheSameAddress) {
    auto image = std::make_shared<ImageField>(named("logo"));
    // The starting state is an image already fetched: file bytes are present and both address
    // texts agree.
    image->value.fileData = Bytes{1, 2, 3};
    image->value.sourcePath = "https://cdn.example.org/a.png";
    image->urlText = "https://cdn.example.org/a.png";
    // An edit of the link carries address, title and link but no file bytes, so bytes found in a
    // result can only come from the field edited.
    const auto edit = [](std::string url, std::string title, std::string link) {
        ImageFieldValue value;
        value.sourcePath = std::move(url);
        value.title = std::move(title);
        value.link = std::move(link);
        return InputValues(value);
    };

    // A title typed for the same address keeps the fetched file.
    auto titled = std::dynamic_pointer_cast<const ImageField>(
        image->setValueFor(edit("https://cdn.example.org/a.png", "Our logo", "")));
    ASSERT_TRUE(titled);
    EXPECT_EQ(titled->titleText, "Our logo");
    EXPECT_EQ(titled->value.fileData, std::optional<Bytes>(Bytes{1, 2, 3}));

    // A new address drops the file of the old one.
    auto moved = std::dynamic_pointer_cast<const ImageField>(
        titled->setValueFor(edit("https://cdn.example.org/b.png", "Our logo", "b")));
    ASSERT_TRUE(moved);
    EXPECT_EQ(moved->urlText, "https://cdn.example.org/b.png");
    EXPECT_EQ(moved->value.sourcePath, std::optional<std::string>("https://cdn.example.org/b.png"));
    EXPECT_EQ(moved->linkNameText, "b");
    // The bytes of a.png must not stay under the address of b.png, or the old picture would be
    // shown for the new link.
    EXPECT_FALSE(moved->value.fileData);

    // An emptied address names no image.
    auto emptied = std::dynamic_pointer_cast<const ImageField>(moved->setValueFor(edit("", "", "")));
    ASSERT_TRUE(emptied);
    EXPECT_EQ(emptied->urlText, "");
    // The path must be absent, not present and empty, as an optional holding an empty string would
    // fail here.
    EXPECT_FALSE(emptied->value.sourcePath);

    // A captured picture is taken whole, as before.
    ImageFieldValue captured;
    captured.fileData = Bytes{9};
    captured.fileName = "shot.jpg";
    auto shot = std::dynamic_pointer_cast<const ImageField>(emptied->setValueFor(captured));
    ASSERT_TRUE(shot);
    // The whole value is compared, so nothing of the field before, such as an address or title,
    // may be mixed into a captured picture.
    EXPECT_EQ(shot->value, captured);
}

TEST(FormModel, AnAddressTakesItsCoordinatesAsTextsUnderTheirLinkNames) {
    auto address = std::make_shared<AddressField>(named("site"));
    address->latitudeLinkName = "site_latitude";
    address->longitudeLinkName = "site_longitude";
    // A coordinate to start from, so the first check shows that it is replaced.
    address->latitude = 1.5;
    auto moved = std::dynamic_pointer_cast<const AddressField>(
        address->setValue("site_latitude", TextFieldValue{"5e-05"}));
    ASSERT_TRUE(moved);
    // The text came in exponent form, 5e-05, which must be read as well as plain decimals.
    EXPECT_EQ(moved->latitude, std::optional<double>(0.00005));
    moved = std::dynamic_pointer_cast<const AddressField>(
        moved->setValue("site_longitude", TextFieldValue{"-12.5"}));
    ASSERT_TRUE(moved);
    EXPECT_EQ(moved->longitude, std::optional<double>(-12.5));
    // An empty text removes the coordinate; anything else that is not a number is refused.
    auto removed =
        std::dynamic_pointer_cast<const AddressField>(moved->setValue("site_latitude", TextFieldValue{""}));
    ASSERT_TRUE(removed);
    EXPECT_FALSE(removed->latitude);
    EXPECT_EQ(moved->setValue("site_latitude", TextFieldValue{"north"}), nullptr);
    // The text starts with a valid number, so a parser that stops at the first character it can't
    // use would accept it. The whole text has to be a number.
    EXPECT_EQ(moved->setValue("site_latitude", TextFieldValue{"12.5 N"}), nullptr);
}

TEST(FormModel, RowPathsFindTheSubFormsFieldDefinition) {
    auto items = std::make_shared<SubFormField>(named("items"));
    items->setFields({text("qty")});
    Form form({text("a"), items});
    // The sub form has no rows here. The path still leads to the definition of qty, so the entry
    // id plays no part in finding it.
    EXPECT_EQ(form.getField(FieldAccessPath::subFormField("items", "e1", "qty"))->linkName(), "qty");
    EXPECT_EQ(form.getField(FieldAccessPath::subFormField("items", "e1", "nope")), nullptr);
    // A sub field path gives the field that holds the part, here a, without asking whether a part
    // x exists.
    EXPECT_EQ(form.getField(FieldAccessPath::subField("a", "x"))->linkName(), "a");
}

// Row numbers shift with deletes and moves while entry ids stay. Starting from r1, r2, r3,
// deleting r1 leaves r3 at 1, and moving 1 to 0 gives r3, r2.
TEST(FormSubForm, RowsAreFoundByEntryIdAfterDeletesAndMoves) {
    SubFormField items(named("items"));
    for (std::string id : {"r1", "r2", "r3"}) items.appendEntry(SubFormEntry{id, {}, {}, {}});
    auto qty = FieldAccessPath::subFormField("items", "r3", "qty");
    EXPECT_TRUE(items.updateEntry("r3", qty, TextFieldValue{"7"}));

    EXPECT_TRUE(items.deleteEntry("r1"));
    EXPECT_EQ(items.getRowNumber("r3"), 1u);
    EXPECT_TRUE(items.moveEntry(1, 0));
    EXPECT_EQ(items.getRowNumber("r3"), 0u);
    EXPECT_EQ(items.getRowNumber("r2"), 1u);
    EXPECT_FALSE(items.getRowNumber("r1"));
    // The value was set when r3 was the third row, so it must have travelled with the row through
    // the delete and the move.
    EXPECT_EQ(std::get<TextFieldValue>(items.getEntry("r3")->values.at(qty)).value, "7");

    // A second row with a known id replaces the first instead of doubling it.
    items.appendEntry(SubFormEntry{"r2", {{qty, TextFieldValue{"x"}}}, {}, {}});
    // The rows were r3 and r2 before the append, and the count stays at two.
    EXPECT_EQ(items.getEntriesCount(), 2u);
    EXPECT_FALSE(items.moveEntry(0, 5));
    EXPECT_FALSE(items.updateEntry(9, qty, TextFieldValue{}));

    items.updateHiddenStatusOfAllRows("qty", true);
    // Flags are kept under full paths, so hiding the column qty has to build a path for each row
    // from its own entry id. The replaced r2 came with no flags at all, so this one is newly made.
    EXPECT_TRUE(items.getEntry("r2")->hidden.at(FieldAccessPath::subFormField("items", "r2", "qty")));
}

// Copies of a row hold its maps once; each kind of change lands in the copy it
// was made on and leaves every other copy as it was.
TEST(FormSubForm, RowCopiesShareTheirMapsUntilOneChanges) {
    const auto qty = FieldAccessPath::subFormField("items", "r1", "qty");
    const auto name = FieldAccessPath::subFormField("items", "r1", "name");
    const SubFormEntry original{
        "r1", {{qty, TextFieldValue{"1"}}, {name, TextFieldValue{"bolt"}}}, {{qty, false}}, {{qty, true}}};
    // The changes are captureless lambdas, which convert to plain function pointers, so the same
    // change can be run on two separate copies.
    struct Change {
        const char* what;
        void (*apply)(SubFormEntry&, const FieldAccessPath&);
    };
    const Change changes[] = {
        {"operator[]", [](SubFormEntry& e, const FieldAccessPath& p) { e.values[p] = TextFieldValue{"2"}; }},
        {"insert_or_assign",
         [](SubFormEntry& e, const FieldAccessPath& p) {
             e.values.insert_or_assign(p, TextFieldValue{"2"});
         }},
        {"emplace of a new path",
         [](SubFormEntry& e, const FieldAccessPath&) {
             // The path has to be new: emplace leaves an existing one alone, and the copy would
             // then still equal the original and fail the check below.
             e.values.emplace(FieldAccessPath::subFormField("items", "r1", "note"), TextFieldValue{"n"});
         }},
        {"erase by path", [](SubFormEntry& e, const FieldAccessPath& p) { e.values.erase(p); }},
        {"erase at a position found before",
         [](SubFormEntry& e, const FieldAccessPath& p) { e.values.erase(e.values.find(p)); }},
        {"clear", [](SubFormEntry& e, const FieldAccessPath&) { e.values.clear(); }},
        {"hidden flag", [](SubFormEntry& e, const FieldAccessPath& p) { e.hidden[p] = true; }},
        {"disabled flag", [](SubFormEntry& e, const FieldAccessPath& p) { e.disabled.erase(p); }},
    };
    for (const auto& change : changes) {
        SCOPED_TRACE(change.what);
        SubFormEntry copy = original;
        EXPECT_TRUE(copy.values.sharesStorageWith(original.values));
        EXPECT_TRUE(copy.hidden.sharesStorageWith(original.hidden));
        change.apply(copy, qty);
        EXPECT_NE(copy, original);
        EXPECT_EQ(std::get<TextFieldValue>(original.values.at(qty)).value, "1");
        EXPECT_EQ(original.values.size(), 2u);
        EXPECT_FALSE(original.hidden.at(qty));
        EXPECT_TRUE(original.disabled.at(qty));
        // The same change on a copy of its own gives the same row.
        SubFormEntry alone = original;
        // edit() on each map gives this row stores of its own before the change. Changing an
        // unshared row and changing a shared one must end in equal rows.
        alone.values.edit();
        alone.hidden.edit();
        alone.disabled.edit();
        change.apply(alone, qty);
        EXPECT_EQ(alone, copy);
    }
    // Erasing a path the row lacks, or reading, keeps the store shared.
    SubFormEntry reader = original;
    // Nothing is erased, so the count is 0 and no private store may be made for it.
    EXPECT_EQ(reader.values.erase(FieldAccessPath::subFormField("items", "r1", "none")), 0u);
    EXPECT_EQ(reader.values.count(qty), 1u);
    EXPECT_TRUE(reader.values.sharesStorageWith(original.values));
}

TEST(FormChangeSet, PathViewsGroupByRequestedTypeAndSplitCompositeReloads) {
    std::vector<FieldAccessPath> paths{FieldAccessPath::field("a"), FieldAccessPath::subField("name", "first"),
                                       FieldAccessPath::field("b"), FieldAccessPath::field("c"),
                                       FieldAccessPath::subField("name", "last")};
    std::vector<FieldTaskType> types{FieldTaskType::hide(), FieldTaskType::hide(), FieldTaskType::show(),
                                     FieldTaskType::setValue(), FieldTaskType::show()};
    WorkFlowChangeSet changeSet(paths, types, {}, Form());

    // The result follows the order of the requested types first and the order of the entries
    // second: show gives b and name.last, then hide gives a and name.first.
    auto shownThenHidden = changeSet.fieldAccessPaths({FieldTaskType::show(), FieldTaskType::hide()});
    EXPECT_EQ(shownThenHidden, (std::vector<FieldAccessPath>{paths[2], paths[4], paths[0], paths[1]}));
    EXPECT_TRUE(changeSet.fieldAccessPaths({}).empty());

    // Sub field paths are taken out with their own types, entries 1 and 4, so both lists stay
    // matched by index.
    auto [compositePaths, compositeTypes] = changeSet.compositeReloadSets();
    EXPECT_EQ(compositePaths, (std::vector<FieldAccessPath>{paths[1], paths[4]}));
    EXPECT_EQ(compositeTypes, (std::vector<FieldTaskType>{FieldTaskType::hide(), FieldTaskType::show()}));

    // The other half of the split: the entries left behind keep their order and their types.
    auto rest = changeSet.removingCompositeReloadSets();
    EXPECT_EQ(rest.fieldAccessPathArray(), (std::vector<FieldAccessPath>{paths[0], paths[2], paths[3]}));
    EXPECT_EQ(rest.taskType(),
              (std::vector<FieldTaskType>{FieldTaskType::hide(), FieldTaskType::show(), FieldTaskType::setValue()}));
}

TEST(FormChangeSet, ListsOfDifferentLengthsKeepOnlyWholeEntries) {
    WorkFlowChangeSet changeSet({FieldAccessPath::field("a"), FieldAccessPath::field("b")}, {FieldTaskType::hide()},
                                {}, Form());
    // Two paths came with one type, so b has no type to go with it and is dropped.
    EXPECT_EQ(changeSet.entryCount(), 1u);
    EXPECT_EQ(changeSet.fieldAccessPaths({FieldTaskType::hide()}).size(), 1u);
    EXPECT_TRUE(changeSet.removeEntry(0));
    // The first removal emptied the set, so index 0 is now out of range and the call reports
    // failure.
    EXPECT_FALSE(changeSet.removeEntry(0));
}

TEST(FormURLUtil, StoredLinksReadBackExactlyAndPlainTextIsNoLink) {
    // Quotes, ampersands and angle brackets all mean something in markup, so they must be escaped
    // on writing and restored on reading for the link to come back equal.
    URLUtil::URLElements elements{"https://example.com/?a=1&b=\"2\"", "A <b> title", "link & name"};
    EXPECT_EQ(URLUtil::url(URLUtil::url(elements)), elements);
    EXPECT_FALSE(URLUtil::url("https://example.com"));
    // The text begins with a whole link but goes on after it. Only a text that is a link from
    // start to end counts as one.
    EXPECT_FALSE(URLUtil::url("<a href=\"x\" title=\"y\">z</a> trailing"));
}

TEST(FormInputValues, TextsParseByKindOrGiveNoValue) {
    auto choices = std::make_shared<MultiSelectField>(named("m"));
    choices->value.choices = {{"a", "Apple"}, {"b", "Banana"}};
    auto dropdown = std::make_shared<DropdownField>(named("d"));
    dropdown->value.choices = {{"a", "Apple"}};
    DecisionBox decision(named("yes"));

    auto multi = Form::createInputValue("Apple, b", *choices, std::nullopt);
    // The text is split at the comma and trimmed. Apple matches by shown text and b by key, and
    // both give the full choice.
    ASSERT_TRUE(multi.as<MultiSelectChoiceFieldValue>());
    EXPECT_EQ(multi.as<MultiSelectChoiceFieldValue>()->selectedChoices,
              (std::vector<Choice>{{"a", "Apple"}, {"b", "Banana"}}));
    // Apple alone would match, but one unknown part makes the whole text give no value instead of
    // a shorter selection.
    EXPECT_TRUE(Form::createInputValue("Apple, Cherry", *choices, std::nullopt).isNone());
    EXPECT_TRUE(Form::createInputValue("Cherry", *dropdown, std::nullopt).isNone());
    // The same text was refused just above. Once other values are allowed, it becomes a choice
    // whose key and shown text are both the text typed.
    dropdown->allowOther = true;
    EXPECT_EQ(Form::createInputValue("Cherry", *dropdown, std::nullopt)
                  .as<SingleSelectChoiceFieldValue>()->selectedChoice,
              (Choice{"Cherry", "Cherry"}));
    // Spaces around the word are ignored.
    EXPECT_EQ(Form::createInputValue(" Yes ", decision, std::nullopt), InputValues(DecisionFieldValue{true}));
    EXPECT_TRUE(Form::createInputValue("maybe", decision, std::nullopt).isNone());
    EXPECT_TRUE(Form::createInputValue("x", decision, std::string("sub")).isNone());
}
