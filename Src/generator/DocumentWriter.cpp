// The document frame: header, DECLARE and DELETE sections, footer, and the file road.
#include <algorithm>
#include <array>

#include "Src/generator/QuorvexGenerator.h"
#include "Src/vocabulary/Vocabulary.h"
#include "platform/core/SystemUtility.h"

using namespace Vocab;

namespace {
constexpr size_t kObjectsPerFlush = 100;
// Also past this much text, as objects named deep within others write much each.
constexpr size_t kCharsPerFlush = size_t{1} << 20;

void AppendCharacterReference(std::string& out, char32_t cp) {
    static const char kHex[] = "0123456789ABCDEF";
    char buf[16];
    int n = 0;
    do {
        buf[n++] = kHex[cp & 0xF];
        cp >>= 4;
    } while (cp);
    out += "&#x";
    while (n) out.push_back(buf[--n]);
    out.push_back(';');
}
}  // namespace

std::string QuorvexGenerator::EncodeForFile(VxStringView text) {
    // The file's code page holds only the first 256 characters; every other character
    // becomes a character reference, which a CDATA section cannot hold, so the section
    // is closed around it.
    if (SystemUtility::GetMultiByteCodePage() == SystemUtility::kCodePageUtf8) return VxToUtf8(text);
    std::string out;
    if (std::all_of(text.begin(), text.end(), [](char16_t c) { return c <= 0xFF; })) {
        out.resize(text.size());
        std::transform(text.begin(), text.end(), out.begin(), [](char16_t c) { return static_cast<char>(c); });
        return out;
    }
    static constexpr VxStringView kOpen = u"<![CDATA[", kClose = u"]]>";
    out.reserve(text.size() + text.size() / 8);
    bool inCData = false;
    for (size_t i = 0; i < text.size(); ++i) {
        char32_t c = text[i];
        if (c <= 0xFF) {
            if (c == u'<' && !inCData && text.compare(i, kOpen.size(), kOpen) == 0)
                inCData = true;
            else if (c == u']' && inCData && text.compare(i, kClose.size(), kClose) == 0)
                inCData = false;
            out.push_back(static_cast<char>(c));
            continue;
        }
        if (c >= 0xD800 && c <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF) {
            c = 0x10000 + ((c - 0xD800) << 10) + (text[i + 1] - 0xDC00);
            ++i;
        } else if (c >= 0xD800 && c <= 0xDFFF) {
            c = 0xFFFD;  // a lone surrogate names no character
        }
        if (inCData) out += "]]>";
        AppendCharacterReference(out, c);
        if (inCData) out += "<![CDATA[";
    }
    return out;
}

void QuorvexGenerator::Flush(RefCnt<RawFile>& file, bool first) {
    if (!file) return;
    std::string bytes = EncodeForFile(m_output);
    if (first)
        file->write(bytes);
    else
        file->append(bytes);
    m_output.clear();
    if (!m_deferredText.empty()) {
        m_deferredBytes.push_back(EncodeForFile(m_deferredText));
        m_deferredText.clear();
    }
}

void QuorvexGenerator::AddHeader(RefCnt<RawFile>& file) {
    if (!file) return;
    file->append(EncodeForFile(u"<?xml version=\"1.0\" encoding=\"iso-8859-1\"?>\n<" + kElemRepository +
                               u" xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\">\n"));
}

void QuorvexGenerator::AddFooter(RefCnt<RawFile>& file) {
    if (!file) return;
    file->append(EncodeForFile(kMarkupOpenEnd + kElemRepository + kMarkupClose + u"\n"));
}

void QuorvexGenerator::SortVectorByGenerationSequence(const std::vector<Ref<ARpObject>>& objects,
                                                      std::vector<Ref<ARpObject>>& sorted) {
    // One pass to bucket the objects by their rank in the generation order, one pass to
    // gather the buckets: linear, and stable within a type.
    std::unordered_map<long, size_t> rank;
    size_t types = 0;
    for (const long* t = m_generationSequence; *t; ++t) rank.emplace(*t, types++);
    std::vector<std::vector<const Ref<ARpObject>*>> buckets(types);
    for (const Ref<ARpObject>& object : objects) {
        if (!object) continue;
        auto it = rank.find(object->GetMetaClass()->GetTypeID());
        if (it != rank.end()) buckets[it->second].push_back(&object);
    }
    for (const auto& bucket : buckets)
        for (const Ref<ARpObject>* object : bucket) sorted.push_back(*object);
}

void QuorvexGenerator::GenerateQuorvexForAllObjects(VxString& errorText, RefCnt<RawFile>& file) {
    std::vector<VoidID> ids;
    m_gateway->FindObjects(LookupAllCondition(), ids);
    std::vector<Ref<ARpObject>> objects;
    m_gateway->GetObjects(ids, objects);
    AddHeader(file);
    GenerateDeclareQuorvexForObjects(objects, errorText, file);
    AddFooter(file);
}

void QuorvexGenerator::GenerateDeclareQuorvexForObjects(const std::vector<Ref<ARpObject>>& objects, VxString& errorText,
                                                        RefCnt<RawFile>& file) {
    m_errorText = &errorText;
    std::vector<Ref<ARpObject>> sorted;
    sorted.reserve(objects.size());
    SortVectorByGenerationSequence(objects, sorted);
    // Objects that no element carries, or that all fail, leave no section behind: an
    // empty one would not come back from the script's own repository. The opening tag
    // waits in the output until the first object is written.
    if (!sorted.empty()) {
        const size_t declareMark = m_output.size();
        m_output += kMarkupOpen + kElemDECLARE + kMarkupClose + u"\n";
        bool any = false;
        size_t written = 0;
        for (const Ref<ARpObject>& object : sorted) {
            // An object that fails leaves nothing behind: its text is cut off again and
            // the deferred switch is put back, so the script stays well-formed.
            const size_t outputMark = m_output.size();
            const size_t deferredMark = m_deferredText.size();
            const bool deferredSwitch = m_printToDeferred;
            try {
                CheckPlaced(object);
                WriteObject(object);
            } catch (ErrorMessage& error) {
                m_output.resize(outputMark);
                m_deferredText.resize(deferredMark);
                m_printToDeferred = deferredSwitch;
                AppendErrorMessages(error, errorText);
                continue;
            }
            if (!any) {
                // The section opens in a write of its own, before its first object.
                VxString text = m_output.substr(outputMark);
                m_output.resize(outputMark);
                Flush(file, true);
                m_output += text;
                any = true;
            }
            if (++written == kObjectsPerFlush || m_output.size() >= kCharsPerFlush) {
                Flush(file, false);
                written = 0;
            }
        }
        // Text deferred before the section counts as written in it.
        any = any || !m_deferredBytes.empty() || !m_deferredText.empty();
        if (!m_deferredBytes.empty()) {
            Flush(file, false);
            for (std::string& bytes : m_deferredBytes) {
                file->append(bytes);
                std::string().swap(bytes);
            }
            m_deferredBytes.clear();
        }
        m_output += m_deferredText;
        if (any)
            m_output += kMarkupOpenEnd + kElemDECLARE + kMarkupClose + u"\n";
        else
            m_output.resize(declareMark);
    }
    Flush(file, false);
}

void QuorvexGenerator::GenerateDeleteQuorvexForObjects(const std::vector<Ref<ARpObject>>& objects,
                                                       VxString& /*errorText*/, RefCnt<RawFile>& file) {
    std::vector<Ref<ARpObject>> sorted;
    SortVectorByGenerationSequence(objects, sorted);
    if (sorted.empty()) return;
    m_output +=
        kMarkupOpen + kElemDELETE + kMarkupClose + u"\n" + kMarkupOpen + kElemDeleteObjects + kMarkupClose + u"\n";
    for (const Ref<ARpObject>& object : sorted) GenerateRefObject(object);
    m_output += kMarkupOpenEnd + kElemDeleteObjects + kMarkupClose + u"\n" + kMarkupOpenEnd + kElemDELETE +
                kMarkupClose + u"\n";
    Flush(file, false);
}
