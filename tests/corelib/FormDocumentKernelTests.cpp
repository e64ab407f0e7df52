#include <gtest/gtest.h>
#include "BuildPaths.h"

#include <simdjson.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "RIRavaRodidirov/Form/FormDocument.h"
#include "RIRavaRodidirov/Form/FormDocumentKernels.h"
#include "RIRavaRodidirov/Form/Services/FormCoding.h"

using namespace RIRavaRodidirov;

namespace {

// The decoder's build a simdjson kernel is read on, where the processor runs it.
std::string buildFor(const simdjson::implementation& kernel) {
    if (!kernel.supported_by_runtime_system()) return "fallback";
    for (const char* built : {"icelake", "haswell", "westmere"})
        if (kernel.name() == built) return built;
    return "fallback";
}

// simdjson told to run on another kernel while the object lives.
class ActiveKernel {
public:
    explicit ActiveKernel(const simdjson::implementation* kernel)
        : m_before(simdjson::get_active_implementation()) {
        simdjson::get_active_implementation() = kernel;
    }
    ~ActiveKernel() { simdjson::get_active_implementation() = m_before; }
    ActiveKernel(const ActiveKernel&) = delete;
    ActiveKernel& operator=(const ActiveKernel&) = delete;

private:
    const simdjson::implementation* m_before;
};

// Texts as forms write them: plain words, every escape JSON has, bytes of
// two, three and four, and runs long enough to cross a kernel's blocks of
// 16, 32 and 64 bytes with an escape at any byte of one.
std::string textOf(std::mt19937& random) {
    static const char* const pieces[] = {"a",
                                         "Ravi ",
                                         " ",
                                         "\\\"",
                                         "\\\\",
                                         "\\/",
                                         "\\b",
                                         "\\f",
                                         "\\n",
                                         "\\r",
                                         "\\t",
                                         "\\u00e9",
                                         "\\u20b9",
                                         "\\ud83d\\ude00",
                                         "\xc3\xa9",
                                         "\xe6\xbc\xa2",
                                         "\xf0\x9f\x98\x80",
                                         "0123456789abcdef",
                                         "<p>Switch off the mains</p>"};
    const int length = std::uniform_int_distribution<int>(0, 40)(random);
    std::string text;
    for (int i = 0; i < length; ++i)
        text += pieces[std::uniform_int_distribution<std::size_t>(0, std::size(pieces) - 1)(random)];
    return text;
}

std::string numberOf(std::mt19937& random) {
    static const char* const numbers[] = {"0",
                                          "-0",
                                          "7",
                                          "-12",
                                          "2147483647",
                                          "4294967297",
                                          "1e3",
                                          "2.5E-3",
                                          "12.9716",
                                          "-0.0",
                                          "18446744073709551615",
                                          "18446744073709551616",
                                          "1.7976931348623157e308",
                                          "5e-324"};
    return numbers[std::uniform_int_distribution<std::size_t>(0, std::size(numbers) - 1)(random)];
}

std::string choicesOf(std::mt19937& random) {
    std::string list = "[";
    const int count = std::uniform_int_distribution<int>(0, 6)(random);
    for (int i = 0; i < count; ++i)
        list += std::string(i ? ", " : "") + R"({"key": "k)" + std::to_string(i) + textOf(random) +
                R"(", "value": ")" + textOf(random) + R"("})";
    return list + "]";
}

std::string fieldOf(std::mt19937& random, int index, int depth) {
    const std::string head = R"({"linkName": "f)" + std::to_string(index) + R"(", "displayName": ")" +
                             textOf(random) + R"(", "required": )" + (random() % 2 ? "true" : "false");
    switch (std::uniform_int_distribution<int>(0, depth < 2 ? 6 : 5)(random)) {
        case 0:
            return head + R"(, "type": "singleLine", "value": ")" + textOf(random) +
                   R"(", "maxCharacters": )" + numberOf(random) + "}";
        case 1:
            return head + R"(, "type": "decimal", "decimalLength": )" + numberOf(random) + R"(, "value": ")" +
                   numberOf(random) + R"("})";
        case 2:
            return head + R"(, "type": "dropdown", "choices": )" + choicesOf(random) +
                   R"(, "selected": "k0"})";
        case 3:
            return head + R"(, "type": "multiselect", "selected": ["k1", "k0"], "choices": )" +
                   choicesOf(random) + "}";
        case 4:
            return head + R"(, "type": "address", "latitude": )" + numberOf(random) + R"(, "longitude": )" +
                   numberOf(random) +
                   R"(, "subFields": [{"type": "addressLine1", "linkName": "a1", "value": ")" +
                   textOf(random) + R"("}]})";
        case 5:
            return head + R"(, "type": "richText", "value": ")" + textOf(random) +
                   R"(", "editorTools": ["bold", ")" + textOf(random) +
                   R"("], "unread": {"x": [1, [2, {"y": null}]]}})";
        default: {
            std::string fields;
            const int count = std::uniform_int_distribution<int>(1, 4)(random);
            for (int i = 0; i < count; ++i) fields += (i ? ", " : "") + fieldOf(random, i, depth + 1);
            return head + R"(, "type": "subForm", "fields": [)" + fields + "]}";
        }
    }
}

std::string documentOf(std::mt19937& random, int fields) {
    std::string list;
    for (int i = 0; i < fields; ++i) list += (i ? ",\n " : "") + fieldOf(random, i, 0);
    return R"({"linkName": "generated", "displayName": ")" + textOf(random) + R"(", "fields": [)" + list +
           R"(], "successMessage": ")" + textOf(random) + R"("})";
}

std::string fileText(const std::string& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The documents every build must read alike: the sample forms, generated
// forms small and large enough to be read in windows, and each of them
// broken where a text, a number or a list stands.
std::vector<std::string> documents() {
    std::vector<std::string> list;
    for (const char* name : {"every_field.json", "order_form.json", "photo_capture.json"})
        list.push_back(fileText(plx::build::resourcesDir() +
                                "/sample-app/apps/plexora_demo/field_catalog/forms/" + name));
    std::mt19937 random(20270102);
    for (int fields : {1, 3, 10, 40, 400}) list.push_back(documentOf(random, fields));
    const std::size_t whole = list.size();
    for (std::size_t d = 0; d < whole; ++d) {
        const std::string document = list[d];
        for (int cut = 0; cut < 12; ++cut) {
            std::size_t at = std::uniform_int_distribution<std::size_t>(0, document.size() - 1)(random);
            list.push_back(document.substr(0, at));
            // A bad escape, a byte no UTF-8 holds, a quote too many, a stray digit.
            static const char* const breaks[] = {"\\q", "\xff", "\"", "01", "]"};
            list.push_back(document.substr(0, at) + breaks[cut % std::size(breaks)] + document.substr(at));
        }
    }
    return list;
}

// Members as forms might write them: in any order, a key written twice (the
// first counts), keys that differ from a known one by a byte or share its
// length, keys no one asks for, long keys, a key's letter written as an
// escape, and the wrong kind of value under a known key. Spared, a field's
// kind and link name are repeated only with their own values, so that long
// forms still read whole.
class Perturbed {
public:
    Perturbed(std::uint32_t seed, bool spared) : m_random(seed), m_spared(spared) {}

    std::string written(const nlohmann::ordered_json& value) {
        if (value.is_object()) return objectOf(value);
        if (value.is_array()) {
            std::string list = "[";
            for (const auto& element : value) list += (list.size() > 1 ? "," : "") + written(element);
            return list + "]";
        }
        return value.dump();
    }

private:
    bool chance(int inOf) { return std::uniform_int_distribution<int>(0, inOf - 1)(m_random) == 0; }
    std::size_t below(std::size_t n) {
        return std::uniform_int_distribution<std::size_t>(0, n - 1)(m_random);
    }

    std::string keyText(const std::string& key) {
        if (key.empty() || !chance(15)) return key;
        const std::size_t at = below(key.size());
        char escape[8];
        std::snprintf(escape, sizeof escape, "\\u%04x", static_cast<unsigned char>(key[at]));
        return key.substr(0, at) + escape + key.substr(at + 1);
    }
    // A key one byte off a known one: cut short, one letter longer, a letter
    // of another case, or its last byte changed (the same length).
    std::string nearMiss(const std::string& key) {
        if (key.empty()) return "x";
        switch (below(5)) {
            case 0:
                return key.substr(0, key.size() - 1);
            case 1:
                return key + "s";
            case 2: {
                std::string other = key;
                const std::size_t at = below(other.size());
                other[at] = char(other[at] ^ 0x20);
                return other;
            }
            case 3:
                return key.substr(0, key.size() - 1) + char(key.back() == 'z' ? 'a' : key.back() + 1);
            default:
                return key + "AndSomethingLongerThanAnyKnownKey";
        }
    }
    std::string anyValue(const std::string& key, const nlohmann::ordered_json& like) {
        if (m_spared && (key == "type" || key == "linkName")) return written(like);
        switch (below(6)) {
            case 0:
                return "\"other\"";
            case 1:
                return "12";
            case 2:
                return "true";
            case 3:
                return "[\"a\",{\"b\":null}]";
            case 4:
                return "{\"key\":\"k\",\"value\":\"v\"}";
            default:
                return written(like);
        }
    }
    std::string objectOf(const nlohmann::ordered_json& object) {
        std::vector<std::pair<std::string, std::string>> members;
        for (const auto& [key, value] : object.items()) members.emplace_back(key, written(value));
        if (chance(2)) std::shuffle(members.begin(), members.end(), m_random);
        if (!members.empty() && chance(6)) {
            const auto& [key, value] = members[below(members.size())];
            const auto repeat = std::make_pair(key, anyValue(key, object[key]));
            members.insert(members.begin() + std::ptrdiff_t(below(members.size() + 1)), repeat);
        }
        if (!members.empty() && chance(4)) {
            const std::string& key = members[below(members.size())].first;
            // One draw after the other: a pair's two arguments are drawn in whichever order the
            // compiler picks. The value first, as the kept outcomes were recorded.
            std::string value = anyValue(key, object[key]);
            const auto miss = std::make_pair(nearMiss(key), std::move(value));
            members.insert(members.begin() + std::ptrdiff_t(below(members.size() + 1)), miss);
        }
        std::string text = "{";
        for (const auto& [key, value] : members)
            text += (text.size() > 1 ? "," : "") + ("\"" + keyText(key) + "\":") + value;
        return text + "}";
    }

    std::mt19937 m_random;
    bool m_spared;
};

// Forms of the sample fields, each member list perturbed as above, at sizes
// read whole and in windows.
std::vector<std::string> perturbedDocuments() {
    std::vector<nlohmann::ordered_json> catalogue;
    nlohmann::ordered_json form;
    for (const char* name : {"every_field.json", "order_form.json", "photo_capture.json"}) {
        form = nlohmann::ordered_json::parse(fileText(
            plx::build::resourcesDir() + "/sample-app/apps/plexora_demo/field_catalog/forms/" + name));
        for (const auto& field : form["fields"]) catalogue.push_back(field);
    }
    std::mt19937 pick(20270103);
    std::vector<std::string> list;
    int made = 0;
    for (int fields : {1, 2, 3, 5, 8, 13, 21, 34, 55, 89, 144, 233, 377}) {
        for (int copy = 0; copy < 4; ++copy) {
            Perturbed perturbed(std::uint32_t(1000 + made++), copy < 2);
            nlohmann::ordered_json document = form;
            document["fields"] = nlohmann::ordered_json::array();
            for (int i = 0; i < fields; ++i) {
                nlohmann::ordered_json field =
                    catalogue[std::uniform_int_distribution<std::size_t>(0, catalogue.size() - 1)(pick)];
                field["linkName"] = field.value("linkName", "f") + "_" + std::to_string(i);
                document["fields"].push_back(std::move(field));
            }
            list.push_back(perturbed.written(document));
        }
    }
    return list;
}

// Sixty-four bits of a text, to keep many outcomes in a small file.
std::uint64_t digestOf(const std::string& text) {
    std::uint64_t hash = 0xcbf29ce484222325;
    for (unsigned char c : text) hash = (hash ^ c) * 0x100000001b3;
    return hash;
}

// Forms whose link names repeat, among the faults a field or the document
// may have before, between or after the repeats: which fault is told is
// the decoder's order of checks.
std::vector<std::string> repeatedNameDocuments() {
    std::vector<nlohmann::ordered_json> catalogue;
    nlohmann::ordered_json form;
    for (const char* name : {"every_field.json", "order_form.json"}) {
        form = nlohmann::ordered_json::parse(fileText(
            plx::build::resourcesDir() + "/sample-app/apps/plexora_demo/field_catalog/forms/" + name));
        for (const auto& field : form["fields"]) catalogue.push_back(field);
    }
    // What a field may hold that is refused, in the field's own text.
    static const char* const faults[] = {
        R"({"type":"noSuchKind","linkName":"odd"})",
        R"({"type":"singleLine"})",
        R"("not a field")",
        R"({"type":"singleLine","linkName":"wide","maxCharacters":4000000000})",
        R"({"type":"singleLine","linkName":"huge","maxCharacters":1e400})",
        R"({"type":"singleLine","linkName":"big","maxCharacters":123456789012345678901234})",
        R"({"type":"subForm","linkName":"rows","fields":[{"type":"number","linkName":"n"},{"type":"number","linkName":"n"}]})",
        R"({"type":"singleLine","linkName":"bad","value":"\q"})",
        R"({"type":"singleLine","linkName":"listed","value":[[1]]})",
    };
    std::mt19937 random(20270104);
    const auto below = [&](std::size_t n) {
        return std::uniform_int_distribution<std::size_t>(0, n - 1)(random);
    };
    std::vector<std::string> list;
    for (int fields : {2, 3, 6, 20, 150, 1200}) {
        for (int copy = 0; copy < 20; ++copy) {
            std::vector<std::string> written;
            std::vector<std::string> names;
            for (int i = 0; i < fields; ++i) {
                nlohmann::ordered_json field = catalogue[below(catalogue.size())];
                names.push_back(field.value("linkName", "f") + "_" + std::to_string(i));
                field["linkName"] = names.back();
                written.push_back(field.dump());
            }
            // One or two names written again further on; a fault before,
            // between or after them (each kind in turn), or none.
            std::size_t last = 0;
            for (int repeats = 1 + int(below(2)); repeats > 0; --repeats) {
                const std::size_t first = below(names.size() - 1);
                const std::size_t again = first + 1 + below(names.size() - first - 1);
                nlohmann::ordered_json field = nlohmann::ordered_json::parse(written[again]);
                field["linkName"] = names[first];
                written[again] = field.dump();
                last = std::max(last, again);
            }
            if (copy % 5 != 0) {
                const std::size_t at = copy % 2 && last + 1 < written.size()
                                           ? last + 1 + below(written.size() - last - 1)
                                           : below(written.size());
                written[at] = faults[std::size_t(copy) % std::size(faults)];
            }
            std::string text = "{";
            // An escaped key before the list has it read whole, not in windows.
            if (copy % 3 == 1) text += R"("\u0061ppLinkName":"app",)";
            text += R"("linkName":"repeats","fields":[)";
            for (std::size_t i = 0; i < written.size(); ++i) text += (i ? "," : "") + written[i];
            text += "]}";
            if (copy % 10 == 7) text += " {}";
            list.push_back(std::move(text));
        }
    }
    return list;
}

// simdjson's own verdict on a document, on the kernel active now.
simdjson::error_code domVerdict(const std::string& document) {
    simdjson::dom::parser parser;
    simdjson::dom::element root;
    return parser.parse(document).get(root);
}

// What a read gives, in words that compare: the form's keyed JSON, or why
// it was refused.
std::string outcomeOf(const Base::Expected<Form, Base::Error>& form) {
    if (!form) return "refused: " + form.error()->localizedDescription();
    return FormEncoderItem{*form}.encoded();
}

// Each document's outcome on every kernel this processor runs against the
// digests kept in `file` beside the tests (PLX_RECORD_FORM_OUTCOMES=1 writes
// them anew from the build under test).
void expectRecordedOutcomes(const std::vector<std::string>& list, const std::string& file) {
    const std::string path = plx::build::sourceDir() + "/tests/data/form-documents/" + file;
    if (std::getenv("PLX_RECORD_FORM_OUTCOMES")) {
        std::ofstream out(path);
        for (const std::string& document : list) {
            const std::string outcome = outcomeOf(FormDocument::parse(document));
            char line[32];
            std::snprintf(line, sizeof line, "%016llx", static_cast<unsigned long long>(digestOf(outcome)));
            out << line << ' ' << outcome.substr(0, 60) << '\n';
        }
        GTEST_SKIP() << "recorded " << list.size() << " outcomes";
    }
    std::vector<std::uint64_t> kept;
    {
        std::ifstream in(path);
        std::string line;
        while (std::getline(in, line)) kept.push_back(std::stoull(line.substr(0, 16), nullptr, 16));
    }
    ASSERT_EQ(kept.size(), list.size()) << path;
    for (const simdjson::implementation* kernel : simdjson::get_available_implementations()) {
        if (!kernel->supported_by_runtime_system()) continue;
        SCOPED_TRACE(kernel->name());
        ActiveKernel on(kernel);
        for (std::size_t d = 0; d < list.size(); ++d) {
            const std::string outcome = outcomeOf(FormDocument::parse(list[d]));
            EXPECT_EQ(digestOf(outcome), kept[d]) << "document " << d << ": " << outcome.substr(0, 200);
        }
    }
}

}  // namespace

// Each kernel simdjson offers that this processor runs reads every document
// as the build for every processor does: the same fields, the same refusals.
TEST(FormDocumentKernels, EveryKernelReadsEveryDocumentAlike) {
    const simdjson::implementation* fallback = simdjson::get_available_implementations()["fallback"];
    ASSERT_TRUE(fallback);
    const std::vector<std::string> list = documents();
    std::vector<Base::Expected<Form, Base::Error>> expected;
    std::vector<simdjson::error_code> verdicts;
    {
        ActiveKernel on(fallback);
        ASSERT_EQ(formkernels::activeKernel(), "fallback");
        for (const std::string& document : list) {
            expected.push_back(FormDocument::parse(document));
            verdicts.push_back(domVerdict(document));
        }
    }
    std::size_t read = 0;
    for (const std::string& document : list) read += expected[&document - list.data()].hasValue();
    EXPECT_GT(read, 8u) << "the generated documents should mostly read";

    for (const simdjson::implementation* kernel : simdjson::get_available_implementations()) {
        if (!kernel->supported_by_runtime_system() || kernel == fallback) continue;
        SCOPED_TRACE(kernel->name());
        ActiveKernel on(kernel);
        ASSERT_EQ(formkernels::activeKernel(), buildFor(*kernel));
        for (std::size_t d = 0; d < list.size(); ++d) {
            SCOPED_TRACE("document " + std::to_string(d));
            // Read in place as well as copied: the room past a string's end is read on.
            auto copied = FormDocument::parse(std::string_view(list[d]));
            auto inPlace = FormDocument::parse(list[d]);
            ASSERT_EQ(copied.hasValue(), expected[d].hasValue());
            ASSERT_EQ(inPlace.hasValue(), expected[d].hasValue());
            // A document with two faults (a number out of range, a text left
            // open) is told by its first: simdjson's fallback kernel meets them
            // in another order than its others, and the reason may differ.
            if (!expected[d] && domVerdict(list[d]) != verdicts[d]) continue;
            EXPECT_EQ(outcomeOf(copied), outcomeOf(expected[d]));
            EXPECT_EQ(outcomeOf(inPlace), outcomeOf(expected[d]));
            if (!copied) continue;
            ASSERT_EQ(copied->fieldCount(), expected[d]->fieldCount());
            for (std::size_t i = 0; i < copied->fieldCount(); ++i)
                EXPECT_TRUE(copied->field(i)->isEqual(*expected[d]->field(i))) << "field " << i;
        }
    }
}

// The decoder follows the kernel simdjson runs on, chosen by the processor
// or by SIMDJSON_FORCE_IMPLEMENTATION, and never takes the build for a
// kernel the processor lacks, even when simdjson is told to use it.
TEST(FormDocumentKernels, TheBuildFollowsSimdjsonsKernelWhereTheProcessorRunsIt) {
    // Asked first, as a process's first read asks: simdjson has chosen no kernel yet.
    const std::string first(formkernels::activeKernel());
    const simdjson::implementation* active = simdjson::get_active_implementation();
    EXPECT_EQ(first, buildFor(*active));
    if (const char* forced = std::getenv("SIMDJSON_FORCE_IMPLEMENTATION"))
        EXPECT_EQ(active->name(), forced);
    else
        EXPECT_EQ(active, simdjson::get_available_implementations().detect_best_supported());
    for (const simdjson::implementation* kernel : simdjson::get_available_implementations()) {
        SCOPED_TRACE(kernel->name());
        ActiveKernel on(kernel);
        EXPECT_EQ(formkernels::activeKernel(), buildFor(*kernel));
    }
}

// Members in any order, repeated, unknown or one byte off a known key read,
// on every kernel, as the decoder has always read them: each document's
// form or refusal is kept, as a digest of the saved JSON or of the reason,
// in the file beside the tests (PLX_RECORD_FORM_OUTCOMES=1 writes it anew
// after a change meant to alter what is read).
TEST(FormDocumentKernels, PerturbedMembersReadAsTheyAlwaysHave) {
    const std::vector<std::string> list = perturbedDocuments();
    std::vector<std::string> outcomes;
    for (const std::string& document : list) outcomes.push_back(outcomeOf(FormDocument::parse(document)));
    std::size_t read = 0;
    for (const std::string& outcome : outcomes) read += !outcome.starts_with("refused: ");
    EXPECT_GT(read, list.size() / 4) << "most perturbed documents should still read";
    EXPECT_LT(read, list.size()) << "some perturbations should be refused";

    expectRecordedOutcomes(list, "perturbed-member-outcomes.txt");
}

// A repeated link name is told, or another fault before it, as the decoder
// has always told them: the first fault in the document, whether its list
// is read whole or in windows, with faults of the JSON told before any.
TEST(FormDocumentKernels, RepeatedNamesAmongFaultsAreToldAsTheyAlwaysWere) {
    const std::vector<std::string> list = repeatedNameDocuments();
    std::size_t repeats = 0;
    for (const std::string& document : list)
        repeats += outcomeOf(FormDocument::parse(document)).find("is repeated") != std::string::npos;
    EXPECT_GT(repeats, list.size() / 4) << "most documents should be refused for a repeat";
    expectRecordedOutcomes(list, "repeated-name-outcomes.txt");
}
