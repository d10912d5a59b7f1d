// Loaded into a program with LD_PRELOAD, samples its memory every millisecond and at exit
// prints the largest figures seen, in KiB, on one line to stderr:
//
//   memory: peak_rss=99188 peak_anon=52012 peak_file=47100
//
// RSS counts the shared libraries' pages and the GL driver too; the anonymous figure is what
// the program and its driver allocated (heap, mmap'ed blocks, thread stacks), which is what a
// comparison against a bare window is about. The kernel keeps the peak RSS (VmHWM) itself; the
// anonymous peak is the largest sample, so a spike shorter than a millisecond can be missed.

#define _GNU_SOURCE
#include <fcntl.h>
#include <pthread.h>
#include <stdatomic.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <time.h>
#include <unistd.h>

static int g_status = -1;
static atomic_long g_peakAnon;
static atomic_long g_peakFile;
static atomic_int g_stop;
static pthread_t g_sampler;

// Reads one "Name:   1234 kB" field of /proc/self/status; -1 when it is missing.
static long Field(const char* text, const char* name) {
  const char* at = strstr(text, name);
  if (!at) return -1;
  return strtol(at + strlen(name), NULL, 10);
}

static void Sample(long* anon, long* file, long* hwm) {
  char text[4096];
  const ssize_t n = pread(g_status, text, sizeof text - 1, 0);
  if (n <= 0) return;
  text[n] = '\0';
  if (anon) *anon = Field(text, "RssAnon:");
  if (file) *file = Field(text, "RssFile:");
  if (hwm) *hwm = Field(text, "VmHWM:");
}

static void Keep(void) {
  long anon = -1, file = -1;
  Sample(&anon, &file, NULL);
  if (anon > atomic_load(&g_peakAnon)) atomic_store(&g_peakAnon, anon);
  if (file > atomic_load(&g_peakFile)) atomic_store(&g_peakFile, file);
}

static void* Sampler(void* unused) {
  (void)unused;
  const struct timespec period = {0, 1000000};
  while (!atomic_load(&g_stop)) {
    Keep();
    nanosleep(&period, NULL);
  }
  return NULL;
}

__attribute__((constructor)) static void Start(void) {
  g_status = open("/proc/self/status", O_RDONLY | O_CLOEXEC);
  if (g_status < 0) return;
  Keep();
  if (pthread_create(&g_sampler, NULL, Sampler, NULL) != 0) g_sampler = 0;
}

__attribute__((destructor)) static void Stop(void) {
  if (g_status < 0) return;
  atomic_store(&g_stop, 1);
  if (g_sampler) pthread_join(g_sampler, NULL);
  Keep();
  long hwm = -1;
  Sample(NULL, NULL, &hwm);
  fprintf(stderr, "memory: peak_rss=%ld peak_anon=%ld peak_file=%ld\n", hwm,
          atomic_load(&g_peakAnon), atomic_load(&g_peakFile));
}
