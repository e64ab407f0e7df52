#pragma once
// What names one write a person started: the road it goes by, what it
// writes to, and a digest of what it sends. Two attempts are one write only
// when all three agree: a corrected field, a new entry after Reset, a move
// from another column is a write of its own with a key of its own
// (WriteKey.h), never answered as the first.

#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace RIRavaRodidirov {

// What a write sends, as one text for its digest: each part is kept with
// its length, so no two lists of parts read as the same text.
class WriteBody {
public:
    WriteBody() = default;
    WriteBody(std::initializer_list<std::string_view> parts);
    WriteBody& add(std::string_view part);
    WriteBody& add(const std::vector<std::string>& parts);
    const std::string& text() const { return m_text; }

private:
    std::string m_text;
};

// SHA-256 of the text, as 64 hexadecimal digits.
std::string writeDigest(std::string_view text);

class WriteIdentity {
public:
    // `road` says the kind of write ("record", "kanban move"), `target` what
    // it writes to (the report and the records it names).
    WriteIdentity(std::string road, const WriteBody& target, const WriteBody& body);

    const std::string& road() const { return m_road; }
    // The digest of what is sent.
    const std::string& bodyDigest() const { return m_bodyDigest; }
    // The whole identity as one text: the attempts' table is kept by it.
    const std::string& text() const { return m_text; }

    friend bool operator==(const WriteIdentity& a, const WriteIdentity& b) { return a.m_text == b.m_text; }

private:
    std::string m_road;
    std::string m_bodyDigest;
    std::string m_text;
};

}  // namespace RIRavaRodidirov
