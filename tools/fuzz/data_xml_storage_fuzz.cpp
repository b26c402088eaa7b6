// Fuzz target: the reader of the settings and profile files. Every input
// must either be refused (null) or give a record that writes and reads back
// to the same record.
#include "framework/log/TLogger.h"
#include "framework/settings/TDataXmlStorage.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    TLogger::setLogMode(0);
    TLogger::setPrintMode(0);
    std::freopen("/dev/null", "w", stdout);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    TDataXmlStorage storage;
    storage.SetIgnoreKeysStartingWith("");
    const std::shared_ptr<TData> record = storage.LoadFromText(text, "fuzz");
    if (!record) {
        return 0;
    }
    // Written and read again, the record reads the same (as its dump shows).
    const std::string written = storage.SaveToText(record);
    const std::shared_ptr<TData> again = storage.LoadFromText(written, "fuzz");
    if (!again || again->ToString() != record->ToString()) {
        std::fprintf(stderr, "round trip changed the record:\n%s\n", written.c_str());
        std::abort();
    }
    return 0;
}
