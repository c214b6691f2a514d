/*
 * Parses namespace-aware XML into a flat Document, answers lookups on it and escapes text for
 * output. Parser goes through the text with a single position: Run() reads the prolog, the root
 * element and what may follow it, while ParseElement() and ParseContent() call each other for
 * nested elements. Elements lie in one vector and name their parent and children by index, because
 * the vector grows while outer elements are still open. A failing step returns false up the chain,
 * and the first message recorded is the one Run() reports. Document type declarations are refused,
 * which leaves the five predefined entities and character references.
 */
#include "OnvifXml.h"

#include <cstdint>

namespace onvifxml
{

namespace
{

constexpr std::string_view kXmlnsNamespace = "http://www.w3.org/2000/xmlns/";
constexpr std::string_view kXmlNamespace = "http://www.w3.org/XML/1998/namespace";
constexpr std::uint32_t kMaxCodePoint = 0x10FFFF;
constexpr int kDecimalBase = 10;
constexpr int kHexBase = 16;

bool IsSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

// Bytes from 0x80 up count as name characters, so UTF-8 names pass without decoding. The colon
// counts too: a prefixed name is read in one piece and divided later by SplitQName().
bool IsNameChar(char c)
{
    const auto byte = static_cast<unsigned char>(c);
    return byte >= 0x80 || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
           (c >= '0' && c <= '9') || c == '_' || c == '-' || c == '.' || c == ':';
}

// Writes one to four bytes depending on the size of the code: 0xE9 becomes 0xC3 0xA9. The caller
// keeps the code at or below 0x10FFFF, so four bytes are enough.
void AppendUtf8(std::uint32_t code, std::string *out)
{
    if (code < 0x80) {
        *out += static_cast<char>(code);
    } else if (code < 0x800) {
        *out += static_cast<char>(0xC0 | (code >> 6));
        *out += static_cast<char>(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
        *out += static_cast<char>(0xE0 | (code >> 12));
        *out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        *out += static_cast<char>(0x80 | (code & 0x3F));
    } else {
        *out += static_cast<char>(0xF0 | (code >> 18));
        *out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
        *out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
        *out += static_cast<char>(0x80 | (code & 0x3F));
    }
}

// Splits at the first colon; without one the prefix is empty. "a:b:c" gives "a" and "b:c", and
// callers that allow no second colon must test for it. Both parts are views into the argument and
// last no longer than its text.
std::pair<std::string_view, std::string_view> SplitQName(std::string_view name)
{
    const std::size_t colon = name.find(':');
    if (colon == std::string_view::npos)
        return {{}, name};
    return {name.substr(0, colon), name.substr(colon + 1)};
}

// An attribute as written, before its prefix is resolved. The declaration of that prefix may come
// later in the same tag, so resolving has to wait until the tag is complete.
struct RawAttribute {
    std::string name;
    std::string value;
};

} // namespace

// Good for one Run(): position and problem are not reset. It holds only a view of the text and a
// pointer to the document, so both must outlive it.
class Parser
{
public:
    Parser(std::string_view xml, Document *document) : xml(xml), document(document) {}

    bool Run(std::string *why)
    {
        // The root is passed 0 as parent, which is its own index. Anything left after the root
        // besides comments, processing instructions and blanks leaves the position short of the
        // end and fails with the general message.
        if (!SkipProlog() || !ParseElement(0, 0) || !SkipMisc() || position != xml.size())
            return Fail(why);
        return true;
    }

private:
    bool Fail(std::string *why)
    {
        *why = problem.empty() ? "not well-formed XML" : problem;
        return false;
    }

    // Keeps the first message only, as that one is nearest to the cause. The result is always
    // false, so callers can return it directly.
    bool Error(std::string what)
    {
        if (problem.empty())
            problem = std::move(what) + " at byte " + std::to_string(position);
        return false;
    }

    bool StartsWith(std::string_view text) const
    {
        // substr() shortens the piece near the end of the text, so a longer marker simply does not
        // match there. The position may equal the size but not exceed it.
        return xml.substr(position, text.size()) == text;
    }

    void SkipSpace()
    {
        while (position < xml.size() && IsSpace(xml[position]))
            ++position;
    }

    bool SkipPast(std::string_view end)
    {
        // On failure the position stays put, so the message points at the start of the unclosed
        // markup and not at the end of the text.
        const std::size_t found = xml.find(end, position);
        if (found == std::string_view::npos)
            return Error("unterminated markup");
        position = found + end.size();
        return true;
    }

    // Comments, processing instructions and blanks; a document type is refused.
    bool SkipMisc()
    {
        for (;;) {
            SkipSpace();
            if (StartsWith("<!--")) {
                if (!SkipPast("-->"))
                    return false;
            } else if (StartsWith("<!DOCTYPE") || StartsWith("<!ENTITY")) {
                return Error("document type declarations are refused");
            } else if (StartsWith("<?")) {
                if (!SkipPast("?>"))
                    return false;
            } else {
                // Anything else ends the loop with success, including the end of the text; whether
                // it is allowed there is for the caller to decide.
                return true;
            }
        }
    }

    bool SkipProlog()
    {
        // A byte order mark may start a UTF-8 document.
        if (StartsWith("\xEF\xBB\xBF"))
            position += 3;
        return SkipMisc();
    }

    bool ReadName(std::string *name)
    {
        const std::size_t start = position;
        while (position < xml.size() && IsNameChar(xml[position]))
            ++position;
        if (position == start)
            return Error("name expected");
        *name = std::string(xml.substr(start, position - start));
        return true;
    }

    bool ReadReference(std::string *out)
    {
        // The position is on '&'. The ';' must lie at most 16 bytes further on, so a stray '&'
        // does not swallow a long stretch of text.
        const std::size_t end = xml.find(';', position);
        if (end == std::string_view::npos || end - position > kHexBase)
            return Error("bad entity reference");
        const std::string_view entity = xml.substr(position + 1, end - position - 1);
        // Moved on before the reference is judged, so errors below name the byte after the ';'.
        position = end + 1;
        static const std::pair<std::string_view, char> kPredefined[] = {
            {"lt", '<'}, {"gt", '>'}, {"amp", '&'}, {"quot", '"'}, {"apos", '\''}};
        for (const auto &[name, c] : kPredefined) {
            if (entity == name) {
                *out += c;
                return true;
            }
        }
        if (entity.size() < 2 || entity[0] != '#')
            return Error("undefined entity");
        // Only a lower-case x marks hex, as XML has it: "&#65;" and "&#x41;" both give "A".
        const bool hex = entity[1] == 'x';
        const std::string_view digits = entity.substr(hex ? 2 : 1);
        if (digits.empty())
            return Error("bad character reference");
        std::uint32_t code = 0;
        for (const char c : digits) {
            int digit = -1;
            if (c >= '0' && c <= '9')
                digit = c - '0';
            else if (hex && c >= 'a' && c <= 'f')
                digit = c - 'a' + kDecimalBase;
            else if (hex && c >= 'A' && c <= 'F')
                digit = c - 'A' + kDecimalBase;
            if (digit < 0)
                return Error("bad character reference");
            code = code * (hex ? kHexBase : kDecimalBase) + static_cast<std::uint32_t>(digit);
            // Tested after each digit, so the code never exceeds 0x10FFFF before the next
            // multiplication. The largest step then gives 0x10FFFFF, and 32 bits cannot overflow
            // however many digits follow.
            if (code > kMaxCodePoint)
                return Error("bad character reference");
        }
        if (code == 0)
            return Error("bad character reference");
        AppendUtf8(code, out);
        return true;
    }

    bool ReadAttributeValue(std::string *value)
    {
        if (position >= xml.size() || (xml[position] != '"' && xml[position] != '\''))
            return Error("quoted attribute value expected");
        // The value ends at the same kind of quote that opened it, so the other kind may appear
        // inside.
        const char quote = xml[position++];
        while (position < xml.size() && xml[position] != quote) {
            // A literal '<' is refused, while "&lt;" is accepted because ReadReference() adds the
            // expanded character straight to the value.
            if (xml[position] == '<')
                return Error("'<' in an attribute value");
            if (xml[position] == '&') {
                if (!ReadReference(value))
                    return false;
            } else {
                *value += xml[position++];
            }
        }
        if (position >= xml.size())
            return Error("unterminated attribute value");
        ++position;
        return true;
    }

    bool ReadStartTag(std::string *name, std::vector<RawAttribute> *attributes, bool *empty)
    {
        ++position; // '<'
        if (!ReadName(name))
            return false;
        for (;;) {
            // Remembers where the blanks began. They are optional before ">" and "/>", but an
            // attribute needs at least one in front: a="1"b="2" is refused.
            const std::size_t before = position;
            SkipSpace();
            if (StartsWith("/>")) {
                position += 2;
                *empty = true;
                return true;
            }
            if (StartsWith(">")) {
                ++position;
                *empty = false;
                return true;
            }
            if (position == before)
                return Error("blank expected between attributes");
            RawAttribute attribute;
            if (!ReadName(&attribute.name))
                return false;
            SkipSpace();
            if (!StartsWith("="))
                return Error("'=' expected");
            ++position;
            SkipSpace();
            if (!ReadAttributeValue(&attribute.value))
                return false;
            for (const RawAttribute &other : *attributes) {
                if (other.name == attribute.name)
                    return Error("repeated attribute");
            }
            attributes->push_back(std::move(attribute));
        }
    }

    // Walks from the element up to the root, so the nearest declaration wins. The root is its own
    // parent, and index 0 has to end the loop. Without a declaration an empty prefix means no
    // namespace, while any other prefix gives nullopt. A stored empty namespace, from xmlns="", is
    // returned as found and so cancels an outer default.
    std::optional<std::string> ResolveIn(std::size_t index, std::string_view prefix) const
    {
        if (prefix == "xml")
            return std::string(kXmlNamespace);
        for (std::size_t at = index;; at = document->elements[at].parent) {
            for (const auto &[declared, ns] : document->elements[at].declarations) {
                if (declared == prefix)
                    return ns;
            }
            if (at == 0)
                break;
        }
        if (prefix.empty())
            return std::string();
        return std::nullopt;
    }

    bool BuildElement(std::size_t index, const std::string &name,
                      const std::vector<RawAttribute> &raw)
    {
        // This reference holds because nothing is added to the vector within this method.
        Element &element = document->elements[index];
        // Declarations are gathered in a first pass because they also apply to the tag that
        // carries them: in <a:b xmlns:a="..."> the name uses a prefix declared after it.
        for (const RawAttribute &attribute : raw) {
            if (attribute.name == "xmlns")
                element.declarations.emplace_back("", attribute.value);
            else if (attribute.name.rfind("xmlns:", 0) == 0) {
                // xmlns="" may cancel the default namespace, but a prefix cannot be bound to
                // nothing.
                if (attribute.value.empty())
                    return Error("empty namespace for a prefix");
                // The first six characters are "xmlns:"; what remains is the prefix.
                element.declarations.emplace_back(attribute.name.substr(6), attribute.value);
            }
        }
        const auto [prefix, local] = SplitQName(name);
        const auto ns = ResolveIn(index, prefix);
        // SplitQName() leaves any second colon in the local part, so names such as "a:b:c" are
        // stopped here.
        if (!ns || local.empty() || local.find(':') != std::string_view::npos)
            return Error("undeclared prefix or bad name " + name);
        document->elements[index].ns = *ns;
        document->elements[index].local = std::string(local);
        for (const RawAttribute &attribute : raw) {
            if (attribute.name == "xmlns" || attribute.name.rfind("xmlns:", 0) == 0)
                continue;
            const auto [attributePrefix, attributeLocal] = SplitQName(attribute.name);
            // An attribute without a prefix has no namespace; the default one applies to elements
            // only. Hence ResolveIn() is asked only when there is a prefix.
            std::optional<std::string> attributeNs = std::string();
            if (!attributePrefix.empty())
                attributeNs = ResolveIn(index, attributePrefix);
            if (!attributeNs || attributeLocal.empty() || *attributeNs == kXmlnsNamespace)
                return Error("undeclared attribute prefix " + attribute.name);
            document->elements[index].attributes.push_back(
                {*attributeNs, std::string(attributeLocal), attribute.value});
        }
        return true;
    }

    bool ParseElement(std::size_t parent, std::size_t depth)
    {
        // The depth limit bounds the recursion and with it the call stack; the element limit below
        // bounds the memory a document can take.
        if (depth >= kMaxDepth)
            return Error("nested too deep");
        if (document->elements.size() >= kMaxElements)
            return Error("too many elements");
        if (!StartsWith("<"))
            return Error("element expected");
        std::string name;
        std::vector<RawAttribute> raw;
        bool empty = false;
        if (!ReadStartTag(&name, &raw, &empty))
            return false;
        // Taken before emplace_back(), so it is the place of the new element. It stays good when
        // nested elements make the vector move, which a reference would not.
        const std::size_t index = document->elements.size();
        document->elements.emplace_back();
        // Must be set before BuildElement(), whose prefix lookup climbs through the parents.
        document->elements[index].parent = parent;
        // The root must not be listed as its own child, or a walk down the tree would never end.
        if (index != 0)
            document->elements[parent].children.push_back(index);
        if (!BuildElement(index, name, raw))
            return false;
        // A tag closed with "/>" has no content and no end tag to look for.
        return empty || ParseContent(index, name, depth);
    }

    // Reads up to and including the end tag of the element. The longer markers are tested before
    // the shorter ones they begin with: "<!--" and "<![CDATA[" come before "<!", and a plain "<"
    // comes last.
    bool ParseContent(std::size_t index, const std::string &name, std::size_t depth)
    {
        for (;;) {
            if (position >= xml.size())
                return Error("unterminated element " + name);
            if (StartsWith("</")) {
                position += 2;
                std::string closing;
                if (!ReadName(&closing))
                    return false;
                SkipSpace();
                // The closing name is compared as written, prefix included, so another prefix for
                // the same namespace does not match. Blanks are allowed after the name but not
                // before it.
                if (closing != name || !StartsWith(">"))
                    return Error("mismatched end tag");
                ++position;
                return true;
            }
            if (StartsWith("<!--")) {
                if (!SkipPast("-->"))
                    return false;
            } else if (StartsWith("<![CDATA[")) {
                // The opening marker has nine bytes. SkipPast() then leaves the position after
                // "]]>", so the content ends three bytes earlier: "<![CDATA[a<b]]>" at byte 0 has
                // start 9 and position 15, which gives the three bytes "a<b". They are copied as
                // they stand, without expanding references.
                const std::size_t start = position + 9;
                if (!SkipPast("]]>"))
                    return false;
                document->elements[index].text += xml.substr(start, position - 3 - start);
            } else if (StartsWith("<?")) {
                if (!SkipPast("?>"))
                    return false;
            } else if (StartsWith("<!")) {
                return Error("document type declarations are refused");
            } else if (StartsWith("<")) {
                if (!ParseElement(index, depth + 1))
                    return false;
            } else if (xml[position] == '&') {
                if (!ReadReference(&document->elements[index].text))
                    return false;
            } else {
                // Pieces of text on either side of a child are joined: <a>x<b/>y</a> gives "xy"
                // for a. Blanks are kept.
                document->elements[index].text += xml[position++];
            }
        }
    }

    std::string_view xml;
    Document *document;
    std::size_t position = 0;
    std::string problem;
};

// Gives a document only when the whole text was read; a partly filled one is discarded. The reason
// is written on failure alone, and the pointer for it must not be null then.
std::optional<Document> Document::Parse(std::string_view xml, std::string *why)
{
    Document document;
    Parser parser(xml, &document);
    if (!parser.Run(why))
        return std::nullopt;
    return document;
}

// Looks at direct children only and returns the first match in document order, or nullptr. The
// pointer leads into the elements of this document and lasts only as long as they stay in place.
const Element *Document::Child(const Element &parent, std::string_view ns,
                               std::string_view local) const
{
    for (const std::size_t index : parent.children) {
        if (elements[index].ns == ns && elements[index].local == local)
            return &elements[index];
    }
    return nullptr;
}

// Ignores the namespace, so children of the same local name from different namespaces are not told
// apart and the first one wins.
const Element *Document::ChildNamed(const Element &parent, std::string_view local) const
{
    for (const std::size_t index : parent.children) {
        if (elements[index].local == local)
            return &elements[index];
    }
    return nullptr;
}

std::vector<const Element *> Document::Children(const Element &parent) const
{
    std::vector<const Element *> children;
    for (const std::size_t index : parent.children)
        children.push_back(&elements[index]);
    return children;
}

// The element must belong to this very document: the climb ends by comparing its address with that
// of the root, and the parents are looked up by index in this object's vector. An element of a
// copy would not meet that end.
std::optional<std::string> Document::Resolve(const Element &element, std::string_view prefix) const
{
    for (const Element *at = &element;; at = &elements[at->parent]) {
        for (const auto &[declared, ns] : at->declarations) {
            if (declared == prefix)
                return ns;
        }
        if (at == &elements.front())
            break;
    }
    if (prefix.empty())
        return std::string();
    return std::nullopt;
}

// For names that stand in values or text rather than in tags. Without a prefix the default
// namespace applies here, unlike for attribute names. An empty local part or an undeclared prefix
// gives nullopt.
std::optional<std::pair<std::string, std::string>>
Document::ResolveQName(const Element &element, std::string_view qname) const
{
    const auto [prefix, local] = SplitQName(qname);
    if (local.empty())
        return std::nullopt;
    const auto ns = Resolve(element, prefix);
    if (!ns)
        return std::nullopt;
    return std::make_pair(*ns, std::string(local));
}

// Both kinds of quote are replaced too, so the result fits element text and attribute values in
// either quoting. Apply it once only: "&lt;" passed in again comes out as "&amp;lt;".
std::string Escape(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (const char c : text) {
        switch (c) {
        case '&':
            out += "&amp;";
            break;
        case '<':
            out += "&lt;";
            break;
        case '>':
            out += "&gt;";
            break;
        case '"':
            out += "&quot;";
            break;
        case '\'':
            out += "&apos;";
            break;
        default:
            out += c;
        }
    }
    return out;
}

} // namespace onvifxml
