/*
 * Builds one generator per script run and turns its failures into error text. The file entry
 * points open or take a RawFile and run GenerateQuorvexForAllObjects with it. The in-memory entry
 * point runs it with an empty file reference and keeps the text in output. The drag-and-drop entry
 * point writes the chosen objects one at a time through WriteObject. Each of these catches
 * ErrorMessage, appends its messages with AppendErrorMessages and reports failure.
 */
#include "Src/generator/QuorvexGenerator.h"

QuorvexGenerator::QuorvexGenerator(ARpGateway* gateway, VirtualTable* /*virtualTable*/, VxString& output,
                                   bool expressionFlag, bool, bool, bool, bool, bool)
    : m_gateway(gateway), m_output(output), m_expressionFlag(expressionFlag) {}

// Only this constructor turns m_deferredTextWritten off, so its run's deferred text is left out of
// what is written.
QuorvexGenerator::QuorvexGenerator(ARpGateway* gateway, VxString& output, const RenameMap& /*renameMap*/)
    : m_gateway(gateway), m_output(output), m_deferredTextWritten(false) {}

QuorvexGenerator::~QuorvexGenerator() = default;

// The deferred switch is read on every call, so text printed while it is on lands in
// m_deferredText and never in m_output.
void QuorvexGenerator::Print(const VxString& text) { (m_printToDeferred ? m_deferredText : m_output) += text; }

void QuorvexGenerator::AddRenamedObject(const Ref<ARpObject>& /*object*/, const VxString& /*newName*/) {}

void QuorvexGenerator::AppendErrorMessages(ErrorMessage& error, VxString& errorText) {
    // A line end keeps these messages apart from any text already there; each popped message then
    // ends with its own carriage return and line feed.
    if (!errorText.empty()) errorText += u"\r\n";
    VxString message;
    while (error.PopErrorMessage(message, 1023)) {
        errorText += message;
        errorText += u"\r\n";
    }
}

void QuorvexGenerator::AddMessage(const VxString& text) {
    // Only a generator whose m_errorText is set passes messages on; here only the drag-and-drop
    // entry point sets it, and others drop them.
    if (!m_errorText) return;
    ErrorMessage message(text);
    AppendErrorMessages(message, *m_errorText);
}

bool QuorvexGenerator::GenerateQuorvex(ARpGateway* gateway, VirtualTable* virtualTable, VxString& errorText,
                                       VxString fileName, bool flag1, bool flag2, bool flag3, bool flag4,
                                       PellamScriptGenerationType type) {
    RefCnt<RawFile> file(new RawFile);
    file->Open(fileName, RawFile::kCreate, false);
    return GenerateQuorvex(gateway, virtualTable, errorText, file, flag1, flag2, flag3, flag4, type);
}

bool QuorvexGenerator::GenerateQuorvex(ARpGateway* gateway, VirtualTable* virtualTable, VxString& errorText,
                                       RefCnt<RawFile>& file, bool flag1, bool flag2, bool flag3, bool flag4,
                                       PellamScriptGenerationType /*type*/) {
    VxString output;
    // The caller's flag2 goes first, as the expression flag, and flag1 second.
    QuorvexGenerator generator(gateway, virtualTable, output, flag2, flag1, flag3, flag4, true, false);
    try {
        generator.GenerateQuorvexForAllObjects(errorText, file);
        // Close runs only when generation did not throw.
        file->Close();
    } catch (ErrorMessage& error) {
        AppendErrorMessages(error, errorText);
        return false;
    }
    // Messages that reached errorText without a throw still make the run report failure.
    return errorText.empty();
}

bool QuorvexGenerator::GenerateQuorvex(ARpGateway* gateway, VxString& output, VxString& errorText, bool flag1,
                                       bool flag2) {
    output.clear();
    QuorvexGenerator generator(gateway, nullptr, output, flag2, flag1, true, true, true, false);
    RefCnt<RawFile> noFile;
    try {
        generator.GenerateQuorvexForAllObjects(errorText, noFile);
    } catch (ErrorMessage& error) {
        AppendErrorMessages(error, errorText);
        // A failed run leaves no partial script in output.
        output.clear();
        return false;
    }
    // Unlike the file entry points, messages left in errorText without a throw still give true
    // here.
    return true;
}

bool QuorvexGenerator::GenerateQuorvexForObjectVector(ARpGateway* gateway, const std::vector<Ref<ARpObject>>& declare,
                                                      const std::vector<Ref<ARpObject>>& remove, VxString& fileName) {
    RefCnt<RawFile> file(new RawFile);
    file->Open(fileName, RawFile::kCreate, false);
    VxString output;
    VxString errorText;
    QuorvexGenerator generator(gateway, nullptr, output, false, true, false, true, true, false);
    try {
        // Header, declarations, deletions and footer go to the same file in this order.
        generator.AddHeader(file);
        generator.GenerateDeclareQuorvexForObjects(declare, errorText, file);
        generator.GenerateDeleteQuorvexForObjects(remove, errorText, file);
        generator.AddFooter(file);
        file->Close();
    } catch (ErrorMessage& error) {
        AppendErrorMessages(error, errorText);
        return false;
    }
    return errorText.empty();
}

VxString QuorvexGenerator::GenerateExtraQuorvexForDBDragAndDrop(ARpGateway* gateway,
                                                                std::vector<Ref<ARpObject>>& objects,
                                                                RenameMap& renameMap, bool /*rename*/,
                                                                VxString& errorText) {
    VxString text;
    QuorvexGenerator generator(gateway, text, renameMap);
    // Set so that AddMessage calls made while objects are written reach the caller's error text.
    generator.m_errorText = &errorText;
    try {
        // Null entries are skipped; the first throw stops the rest, and the text written so far is
        // discarded.
        for (const Ref<ARpObject>& object : objects)
            if (object) generator.WriteObject(object);
    } catch (ErrorMessage& error) {
        AppendErrorMessages(error, errorText);
        return VxString();
    }
    return text;
}

bool QuorvexGenerator::GenerateQuorvex(ARpGateway*, const std::vector<VoidID>&, VxString&, VxString&, bool, bool) {
    return true;
}

bool QuorvexGenerator::GenerateQuorvexForQueryTool(ARpGateway*, const std::vector<VoidID>&, VxString&, VxString&) {
    return true;
}

bool QuorvexGenerator::GenerateQuorvexForImportRepository(ARpGateway*, const std::vector<VoidID>&, VxString&,
                                                          VxString&) {
    return true;
}
