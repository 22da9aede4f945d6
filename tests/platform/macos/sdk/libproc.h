#pragma once
// The process list and the path of a process's executable.

#include <stdint.h>

#define PROC_PIDPATHINFO_MAXSIZE 4096

#ifdef __cplusplus
extern "C" {
#endif

// With no buffer, the number of processes; else the number of process ids written to it.
int proc_listallpids(void* buffer, int bufferSize);
// The length of the path written, or 0 when there is no such process.
int proc_pidpath(int pid, void* buffer, uint32_t bufferSize);

#ifdef __cplusplus
}
#endif
