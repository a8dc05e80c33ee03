// A clock shift for tests: preloaded into every process of a Wine prefix, it moves the
// real-time clock by TALLYMOON_CLOCK_OFFSET seconds (signed decimal; unset, empty or not a
// number means 0). Monotonic and CPU clocks stay as they are, so timers and timeouts behave.
// Built twice: 64-bit (wineserver, shells) and 32-bit (the Wine loader and its programs);
// the 32-bit build also wraps the 64-bit-time entry points that 32-bit Wine calls.
#define _GNU_SOURCE
// glibc declares these with nonnull arguments; the wrappers pass null through to the real
// functions instead, so they are defined here without those declarations.
#define clock_gettime headerClockGettime
#define gettimeofday headerGettimeofday
#include <dlfcn.h>
#include <errno.h>
#include <stdint.h>
#include <stdlib.h>
#include <sys/time.h>
#include <time.h>
#undef clock_gettime
#undef gettimeofday

#if defined(_TIME_BITS) && _TIME_BITS == 64
#error "build without _TIME_BITS=64: the 32-bit build wraps both time_t widths by name"
#endif

static int64_t offsetSeconds(void) {
    static int64_t offset;
    static int known;
    if (!__atomic_load_n(&known, __ATOMIC_ACQUIRE)) {
        const char* text = getenv("TALLYMOON_CLOCK_OFFSET");
        int64_t value = 0;
        if (text != NULL && *text != '\0') {
            char* end = NULL;
            int savedErrno = errno;
            long long parsed = strtoll(text, &end, 10);
            if (end != NULL && *end == '\0') {
                value = parsed;
            }
            errno = savedErrno;
        }
        offset = value;
        __atomic_store_n(&known, 1, __ATOMIC_RELEASE);
    }
    return offset;
}

// The clocks that tell the date; every other clock id passes through unchanged.
static int isRealTimeClock(clockid_t id) {
    switch (id) {
    case CLOCK_REALTIME:
#ifdef CLOCK_REALTIME_COARSE
    case CLOCK_REALTIME_COARSE:
#endif
#ifdef CLOCK_REALTIME_ALARM
    case CLOCK_REALTIME_ALARM:
#endif
#ifdef CLOCK_TAI
    case CLOCK_TAI:
#endif
        return 1;
    default:
        return 0;
    }
}

// The next definition of NAME after this library, looked up once.
#define REAL(type, name)                                                                           \
    static type real;                                                                              \
    if (real == NULL) {                                                                            \
        real = (type)dlsym(RTLD_NEXT, name);                                                       \
    }

typedef int (*ClockGettimeFn)(clockid_t, struct timespec*);
typedef int (*GettimeofdayFn)(struct timeval*, void*);
typedef time_t (*TimeFn)(time_t*);

int clock_gettime(clockid_t id, struct timespec* ts) {
    REAL(ClockGettimeFn, "clock_gettime");
    if (real == NULL) {
        errno = ENOSYS;
        return -1;
    }
    int result = real(id, ts);
    if (result == 0 && ts != NULL && isRealTimeClock(id)) {
        ts->tv_sec += (time_t)offsetSeconds();
    }
    return result;
}

int gettimeofday(struct timeval* tv, void* tz) {
    REAL(GettimeofdayFn, "gettimeofday");
    if (real == NULL) {
        errno = ENOSYS;
        return -1;
    }
    int result = real(tv, tz);
    if (result == 0 && tv != NULL) {
        tv->tv_sec += (time_t)offsetSeconds();
    }
    return result;
}

time_t time(time_t* out) {
    struct timespec ts;
    if (clock_gettime(CLOCK_REALTIME, &ts) != 0) {
        return (time_t)-1;
    }
    if (out != NULL) {
        *out = ts.tv_sec;
    }
    return ts.tv_sec;
}

#if defined(__i386__)
// glibc's 64-bit-time layouts on i386: the seconds are the leading 64-bit field of both.
struct Timespec64 {
    int64_t tv_sec;
    int32_t tv_nsec;
    int32_t padding;
};
struct Timeval64 {
    int64_t tv_sec;
    int64_t tv_usec;
};

typedef int (*ClockGettime64Fn)(clockid_t, struct Timespec64*);
typedef int (*Gettimeofday64Fn)(struct Timeval64*, void*);

int __clock_gettime64(clockid_t id, struct Timespec64* ts) {
    REAL(ClockGettime64Fn, "__clock_gettime64");
    if (real == NULL) {
        errno = ENOSYS;
        return -1;
    }
    int result = real(id, ts);
    if (result == 0 && ts != NULL && isRealTimeClock(id)) {
        ts->tv_sec += offsetSeconds();
    }
    return result;
}

int __gettimeofday64(struct Timeval64* tv, void* tz) {
    REAL(Gettimeofday64Fn, "__gettimeofday64");
    if (real == NULL) {
        errno = ENOSYS;
        return -1;
    }
    int result = real(tv, tz);
    if (result == 0 && tv != NULL) {
        tv->tv_sec += offsetSeconds();
    }
    return result;
}

int64_t __time64(int64_t* out) {
    struct Timespec64 ts;
    if (__clock_gettime64(CLOCK_REALTIME, &ts) != 0) {
        return -1;
    }
    if (out != NULL) {
        *out = ts.tv_sec;
    }
    return ts.tv_sec;
}
#endif
