// The pieces every object element is made of.
#include "Src/SMQuorvexObjectHandler/ValueWords.h"
#include "Src/generator/QuorvexGenerator.h"
#include "Src/vocabulary/Vocabulary.h"
#include "platform/core/BaseStringUtil.h"
#include "platform/model/MetadataUtil.h"

using namespace Vocab;

namespace {
void AppendEscaped(VxString& out, VxStringView value) {
    for (char16_t c : value) {
        switch (c) {
            case u'"': out += u"&quot;"; break;
            case u'\'': out += u"&apos;"; break;
            case u'&': out += u"&amp;"; break;
            case u'<': out += u"&lt;"; break;
            case u'>': out += u"&gt;"; break;
            default: out.push_back(c);
        }
    }
}

// The qualified-name text of the first count parts, escaped for an attribute value.
void AppendEscapedQualifiedName(VxString& out, const std::vector<VxString>& parts, size_t count) {
    for (size_t i = 0; i < count; ++i) {
        if (i) out.push_back(u'.');
        out += u"&quot;";
        AppendEscaped(out, parts[i]);
        out += u"&quot;";
    }
}
}  // namespace

VxString QuorvexGenerator::EscapeXMLChars(const VxString& value) {
    VxString out;
    out.reserve(value.size());
    AppendEscaped(out, value);
    return out;
}

void QuorvexGenerator::PrintAttribute(const VxString& name, const VxString& value) {
    if (value.empty()) return;
    VxString& out = Out();
    out.push_back(u' ');
    out += name;
    out += u"=\"";
    AppendEscaped(out, value);
    out.push_back(u'"');
}

void QuorvexGenerator::GenerateGenericOpenTag(const Ref<ARpObject>& object) {
    VxString& out = Out();
    out += kMarkupOpen;
    out += GetTagName(object);
    PrintAttribute(kAttrName, object->GetName());
    const std::vector<VxString>& parts = object->GetQualifiedNameParts();
    if (parts.size() > 1) {  // the container's parts: all but the object's own name
        Out() += u' ' + kAttrParentName + u"=\"";
        AppendEscapedQualifiedName(Out(), parts, parts.size() - 1);
        Out().push_back(u'"');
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
    VxString& out = Out();
    out += kMarkupOpenEnd;
    out += GetTagName(object);
    out += u">\n\n";
}

void QuorvexGenerator::GenerateRefObject(const Ref<ARpObject>& object) {
    if (!object) return;
    Out() += kMarkupOpen + kElemRef + GetTagName(object);
    PrintAttribute(kAttrUid, BaseStringUtil::StringFrom(static_cast<unsigned long>(object->GetUniqueNum())));
    PrintAttribute(kAttrId, object->GetID().ToString());
    const std::vector<VxString>& parts = object->GetQualifiedNameParts();
    if (!parts.empty()) {
        Out() += u' ' + kAttrQualifiedName + u"=\"";
        AppendEscapedQualifiedName(Out(), parts, parts.size());
        Out().push_back(u'"');
    }
    Out() += kMarkupEmptyClose;
}

void QuorvexGenerator::GenerateTaggedRefObject(const Ref<ARpObject>& object, const VxString& wrapper) {
    if (!object) return;
    Out() += kMarkupOpen + wrapper + u">\n";
    GenerateRefObject(object);
    Out() += kMarkupOpenEnd + wrapper + u">\n";
}

void QuorvexGenerator::GenerateCDATA(const VxString& text, const VxString& element) {
    VxString& out = Out();
    out += kMarkupOpen;
    out += element;
    out += kMarkupClose;
    // Carriage returns are not kept; a "]]>" inside the text is split across two
    // sections so that the section does not end early.
    VxString withoutCR;
    const VxString* t = &text;
    if (text.find(u'\r') != VxString::npos) {
        withoutCR = text;
        BaseStringUtil::ReplacePatternInString(withoutCR, u"\r", VxString());
        t = &withoutCR;
    }
    AppendCDATASection(*t);
    out += kMarkupOpenEnd;
    out += element;
    out += u">\n";
}

void QuorvexGenerator::AppendCDATASection(VxStringView text) {
    if (text.empty()) return;
    VxString& out = Out();
    out += kMarkupCDataOpen;
    size_t pos = 0;
    for (size_t hit; (hit = text.find(u"]]>", pos)) != VxStringView::npos; pos = hit + 2) {
        out.append(text.substr(pos, hit + 2 - pos));
        out += kMarkupCDataClose;
        out += kMarkupCDataOpen;
    }
    out.append(text.substr(pos));
    out += kMarkupCDataClose;
}

void QuorvexGenerator::GenerateConnectStrings(std::vector<VxStringBoolean>& strings, VxString elementName) {
    for (const VxStringBoolean& entry : strings) {
        Out() += kMarkupOpen + elementName;
        PrintAttribute(kAttrFlag, entry.flag ? kWordTrue : kWordFalse);
        Out() += u">\n" + kMarkupOpen + kElemValue + kMarkupClose;
        AppendCDATASection(entry.text);
        Out() += kMarkupOpenEnd + kElemValue + u">\n" + kMarkupOpenEnd + elementName + u">\n";
    }
}

void QuorvexGenerator::GenerateDescription(const Ref<ARpObject>& object) {
    GenerateCDATA(object->GetDescription(), kElemDescription);
}

void QuorvexGenerator::GenerateExpression(const VxString& text) { GenerateCDATA(text, kElemExpr); }

void QuorvexGenerator::GenerateTaggedExpression(const VxString& text, const VxString& wrapper) {
    Out() += kMarkupOpen + wrapper + u">\n";
    GenerateExpression(text);
    Out() += kMarkupOpenEnd + wrapper + u">\n";
}

void QuorvexGenerator::GenerateDbSpecificStrings(const std::map<ServerInfo::TargetType, VxString>& strings) {
    if (strings.empty()) return;
    Out() += kMarkupOpen + kElemDBMap + u">\n";
    for (const auto& [type, text] : strings) {
        Out() += kMarkupOpen + kElemItem;
        PrintAttribute(kAttrName, DatabaseTypeToText(type));
        Out() += u">\n";
        GenerateCDATA(text, kElemValue);
        Out() += kMarkupOpenEnd + kElemItem + u">\n";
    }
    Out() += kMarkupOpenEnd + kElemDBMap + u">\n";
}
