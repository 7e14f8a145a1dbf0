// The pieces every object element is made of.
#include "Src/SMQuorvexObjectHandler/ValueWords.h"
#include "Src/generator/QuorvexGenerator.h"
#include "Src/vocabulary/Vocabulary.h"
#include "platform/core/BaseStringUtil.h"
#include "platform/model/MetadataUtil.h"

using namespace Vocab;

namespace {
// Replaces the five characters markup uses. In an attribute value a tab, line feed or
// carriage return also becomes a character reference: a reader turns the characters
// themselves into blanks, so only the reference brings them back.
void AppendEscaped(VxString& out, VxStringView value, bool attributeValue = true) {
    for (char16_t c : value) {
        switch (c) {
            case u'"': out += u"&quot;"; break;
            case u'\'': out += u"&apos;"; break;
            case u'&': out += u"&amp;"; break;
            case u'<': out += u"&lt;"; break;
            case u'>': out += u"&gt;"; break;
            case u'\t': attributeValue ? out += u"&#9;" : out += c; break;
            case u'\n': attributeValue ? out += u"&#10;" : out += c; break;
            case u'\r': attributeValue ? out += u"&#13;" : out += c; break;
            default: out.push_back(c);
        }
    }
}

// The qualified-name text of the first count parts, escaped for an attribute value.
void AppendEscapedQualifiedName(VxString& out, const std::vector<VxStringView>& parts, size_t count) {
    for (size_t i = 0; i < count; ++i) {
        if (i) out.push_back(u'.');
        out += u"&quot;";
        AppendEscaped(out, parts[i]);
        out += u"&quot;";
    }
}
}  // namespace

// XML 1.0 has no way to carry most control characters, the non-characters U+FFFE and
// U+FFFF, or half of a surrogate pair, not even as references: a text holding one fails
// its object rather than the whole script. The message shows the character by its code:
// the error text goes where the raw one would do harm too.
void QuorvexGenerator::CheckScriptText(VxStringView text) const {
    const size_t bad = BaseStringUtil::FindNonTextCharacter(text);
    if (bad == VxString::npos) return;
    constexpr size_t kShown = 40;
    VxString message = u"The text \"" + BaseStringUtil::VisibleText(BaseStringUtil::Truncated(text, kShown)) +
                       (text.size() > kShown ? u"...\"" : u"\"");
    if (m_object) message += u" of " + GetTagName(m_object) + u" " + MetadataUtil::GenerateQualifiedName(m_object);
    throw ErrorMessage(message + u" holds the character " + BaseStringUtil::CharacterCode(text[bad]) +
                       u", which a script cannot carry");
}

void QuorvexGenerator::CheckPlaced(const Ref<ARpObject>& object) {
    if (object->GetMetaClass()->GetScriptForm() != AMetaClass::ScriptForm::kOwnElement) return;
    if (object->GetName().empty())
        throw ErrorMessage(u"The " + GetTagName(object) + u" " + object->GetID().ToString() +
                           u" has no name, which its element must give");
    if (object->NeedsContainer() && !object->GetParent())
        throw ErrorMessage(u"The " + GetTagName(object) + u" " + MetadataUtil::GenerateQualifiedName(object) +
                           u" lies in no container, which its element must name");
}

void QuorvexGenerator::WriteObject(const Ref<ARpObject>& object) {
    m_object = object;
    try {
        object->Accept(static_cast<AMetadataVisitor*>(this));
    } catch (...) {
        m_object = Ref<ARpObject>();
        throw;
    }
    m_object = Ref<ARpObject>();
}

VxString QuorvexGenerator::EscapeXMLChars(const VxString& value) {
    CheckScriptText(value);
    VxString out;
    out.reserve(value.size());
    AppendEscaped(out, value, false);
    return out;
}

void QuorvexGenerator::PrintAttribute(const VxString& name, const VxString& value) {
    if (value.empty()) return;
    VxString& piece = Piece();
    piece.push_back(u' ');
    piece += name;
    piece += u"=\"";
    CheckScriptText(value);
    AppendEscaped(piece, value);
    piece.push_back(u'"');
    Print(piece);
}

void QuorvexGenerator::GenerateGenericOpenTag(const Ref<ARpObject>& object) {
    PrintPiece(kMarkupOpen, GetTagName(object));
    PrintAttribute(kAttrName, object->GetName());
    std::vector<VxStringView>& parts = m_nameParts;
    object->QualifiedNameViews(parts);
    if (parts.size() > 1) {  // the container's parts: all but the object's own name
        VxString& piece = Piece();
        piece.push_back(u' ');
        piece += kAttrParentName;
        piece += u"=\"";
        AppendEscapedQualifiedName(piece, parts, parts.size() - 1);
        piece.push_back(u'"');
        Print(piece);
    }
    if (VoidRef parent = object->GetParent()) {
        PrintAttribute(kAttrParentId, parent->GetID().ToString());
        PrintAttribute(kAttrParentUid, BaseStringUtil::StringFrom(static_cast<unsigned long>(parent->GetUniqueNum())));
    }
    PrintAttribute(kAttrId, object->GetID().ToString());
    PrintAttribute(kAttrUid, BaseStringUtil::StringFrom(static_cast<unsigned long>(object->GetUniqueNum())));
    if (object->GetIconIndex() != 0) PrintAttribute(kAttrIconIndex, BaseStringUtil::StringFrom(object->GetIconIndex()));
    if (!object->IsDefaultReadable()) PrintAttribute(kAttrIsDefaultReadable, kWordFalse);
    if (object->IsDefaultReadWriteable()) PrintAttribute(kAttrIsDefaultReadWriteable, kWordTrue);
    if (object->IsDefaultGrantable()) PrintAttribute(kAttrIsDefaultGrantable, kWordTrue);
    if (object->IsDefaultAll()) PrintAttribute(kAttrIsDefaultAll, kWordTrue);
    if (object->IsDefaultDeleteable()) PrintAttribute(kAttrIsDefaultDeleteable, kWordTrue);
}

void QuorvexGenerator::GenerateClosingTag(const Ref<ARpObject>& object) {
    PrintPiece(kMarkupOpenEnd, GetTagName(object), u">\n\n");
}

void QuorvexGenerator::GenerateRefObject(const Ref<ARpObject>& object) {
    if (!object) return;
    PrintPiece(kMarkupOpen, kElemRef, GetTagName(object));
    PrintAttribute(kAttrUid, BaseStringUtil::StringFrom(static_cast<unsigned long>(object->GetUniqueNum())));
    PrintAttribute(kAttrId, object->GetID().ToString());
    std::vector<VxStringView>& parts = m_nameParts;
    object->QualifiedNameViews(parts);
    if (!parts.empty()) {
        VxString& piece = Piece();
        piece.push_back(u' ');
        piece += kAttrQualifiedName;
        piece += u"=\"";
        AppendEscapedQualifiedName(piece, parts, parts.size());
        piece.push_back(u'"');
        Print(piece);
    }
    Print(kMarkupEmptyClose);
}

void QuorvexGenerator::GenerateTaggedRefObject(const Ref<ARpObject>& object, const VxString& wrapper) {
    if (!object) return;
    PrintPiece(kMarkupOpen, wrapper, u">\n");
    GenerateRefObject(object);
    PrintPiece(kMarkupOpenEnd, wrapper, u">\n");
}

void QuorvexGenerator::GenerateCDATA(const VxString& text, const VxString& element) {
    PrintPiece(kMarkupOpen, element, kMarkupClose);
    // Carriage returns are not kept; a "]]>" inside the text is split across two
    // sections so that the section does not end early.
    if (text.find(u'\r') != VxString::npos) {
        VxString withoutCR = text;
        BaseStringUtil::ReplacePatternInString(withoutCR, u"\r", VxString());
        PrintCDATASection(withoutCR);
    } else if (!text.empty() && text.find(u"]]>") == VxString::npos) {
        // One section as it stands: a long text is not copied once more.
        CheckScriptText(text);
        constexpr size_t kRestOfTheElement = 4096;
        ReserveOutput(kMarkupCDataOpen.size() + text.size() + kMarkupCDataClose.size() + kRestOfTheElement);
        Print(kMarkupCDataOpen);
        Print(text);
        Print(kMarkupCDataClose);
    } else {
        PrintCDATASection(text);
    }
    PrintPiece(kMarkupOpenEnd, element, u">\n");
}

void QuorvexGenerator::PrintCDATASection(VxStringView text) {
    if (text.empty()) return;
    CheckScriptText(text);
    VxString& piece = Piece();
    piece.reserve(text.size() + kMarkupCDataOpen.size() + kMarkupCDataClose.size());
    piece += kMarkupCDataOpen;
    size_t pos = 0;
    for (size_t hit; (hit = text.find(u"]]>", pos)) != VxStringView::npos; pos = hit + 2) {
        piece.append(text.substr(pos, hit + 2 - pos));
        piece += kMarkupCDataClose;
        piece += kMarkupCDataOpen;
    }
    piece.append(text.substr(pos));
    piece += kMarkupCDataClose;
    Print(piece);
}

namespace {
const VxString kCarriageReturnReference = u"&#13;";

// Whether every line end of a text is a carriage return and a line feed, the one line end a
// text block reads back as.
bool HasOnlyCrLfLineEnds(VxStringView text) {
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == u'\r' && (i + 1 >= text.size() || text[i + 1] != u'\n')) return false;
        if (text[i] == u'\n' && (i == 0 || text[i - 1] != u'\r')) return false;
    }
    return true;
}
}  // namespace

void QuorvexGenerator::GenerateConnectStrings(std::vector<VxStringBoolean>& strings, VxString elementName) {
    for (const VxStringBoolean& entry : strings) {
        PrintPiece(kMarkupOpen, elementName);
        PrintAttribute(kAttrFlag, entry.flag ? kWordTrue : kWordFalse);
        // Any other line end is written as it stands, each carriage return as a reference
        // (the reader would take a bare one for a line feed), and marked so that it is read
        // as it stands.
        const bool exact = !HasOnlyCrLfLineEnds(entry.text);
        if (exact) PrintAttribute(kAttrExactLineEnds, kWordTrue);
        PrintPiece(u">\n", kMarkupOpen, kElemValue, kMarkupClose);
        if (exact) {
            size_t start = 0;
            for (size_t cr; (cr = entry.text.find(u'\r', start)) != VxString::npos; start = cr + 1) {
                PrintCDATASection(VxStringView(entry.text).substr(start, cr - start));
                Print(kCarriageReturnReference);
            }
            PrintCDATASection(VxStringView(entry.text).substr(start));
        } else {
            PrintCDATASection(entry.text);
        }
        PrintPiece(kMarkupOpenEnd, kElemValue, u">\n", kMarkupOpenEnd, elementName, u">\n");
    }
}

void QuorvexGenerator::GenerateDescription(const Ref<ARpObject>& object) {
    GenerateCDATA(object->GetDescription(), kElemDescription);
}

void QuorvexGenerator::GenerateExpression(const VxString& text) { GenerateCDATA(text, kElemExpr); }

void QuorvexGenerator::GenerateDbSpecificStrings(const std::map<ServerInfo::TargetType, VxString>& strings) {
    if (strings.empty()) return;
    PrintPiece(kMarkupOpen, kElemDBMap, u">\n");
    for (const auto& [type, text] : strings) {
        PrintPiece(kMarkupOpen, kElemItem);
        PrintAttribute(kAttrName, DatabaseTypeToText(type));
        PrintPiece(u">\n");
        GenerateCDATA(text, kElemValue);
        PrintPiece(kMarkupOpenEnd, kElemItem, u">\n");
    }
    PrintPiece(kMarkupOpenEnd, kElemDBMap, u">\n");
}
