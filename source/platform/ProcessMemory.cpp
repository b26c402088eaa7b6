/*
 * Reads the second field of /proc/self/statm, the count of resident pages, and multiplies it by
 * the system page size; a failed open, a short read or a bad page size gives 0.
 */
#include "platform/ProcessMemory.h"

#include <cstdio>
#include <unistd.h>

int64_t ResidentMemoryBytes() {
    std::FILE* file = std::fopen("/proc/self/statm", "r");
    if (!file) {
        return 0;
    }
    long long size = 0;
    long long resident = 0;
    const int read = std::fscanf(file, "%lld %lld", &size, &resident);
    std::fclose(file);
    const long page = sysconf(_SC_PAGESIZE);
    if (read != 2 || resident < 0 || page <= 0) {
        return 0;
    }
    return static_cast<int64_t>(resident) * static_cast<int64_t>(page);
}
