#pragma once
// Facts about the system the platform runs on.
class SystemUtility {
public:
    static constexpr unsigned kCodePageLatin1 = 28591;  // ISO-8859-1
    static constexpr unsigned kCodePageUtf8 = 65001;
    // The code page of multi-byte text written to files: ISO-8859-1, which the script's
    // declaration line names.
    static unsigned GetMultiByteCodePage() { return kCodePageLatin1; }
};
