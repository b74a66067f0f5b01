/* The plain C boundary between a control host and a control library.
   Nothing C++ or Qt crosses it: a library exports three functions (see the
   TNF_EXPORT declarations below) and everything else is tables of function
   pointers. The one exception is the control's widget, a QWidget* passed as
   void*, since host and library link the same system Qt. */
#ifndef TANIF_ACTIVEX_ABI_H
#define TANIF_ACTIVEX_ABI_H

#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

#define TNF_ABI_VERSION 1
#define TNF_EXPORT __attribute__((visibility("default")))

/* Status codes returned by every call. */
enum {
    TNF_OK = 0,
    TNF_E_UNKNOWNNAME = 1,    /* no member of that name */
    TNF_E_MEMBERNOTFOUND = 2, /* no member of that identifier, or not of that kind */
    TNF_E_BADPARAMCOUNT = 3,
    TNF_E_TYPEMISMATCH = 4,
    TNF_E_INVALIDARG = 5, /* value that the property cannot hold, index out of range */
    TNF_E_OVERFLOW = 6,   /* a number that does not fit its 16-bit member */
    TNF_E_FAIL = 7,       /* the instance can no longer act (its window is gone) */
    TNF_E_NOCLASS = 8,
    TNF_E_IO = 9 /* the registry file could not be read or written */
};

/* Kinds of invoke. A put's new value is the last argument; an indexed
   property takes its index first. */
enum { TNF_GET = 1, TNF_PUT = 2, TNF_METHOD = 3 };

/* Dispatch identifier of the one event every control raises. */
#define TNF_DISPID_CLICK 1

enum {
    TNF_VT_EMPTY = 0,
    TNF_VT_I2 = 2,      /* 16-bit integer */
    TNF_VT_I4 = 3,      /* 32-bit integer */
    TNF_VT_R4 = 4,      /* single */
    TNF_VT_BSTR = 8,    /* UTF-8 text with explicit length */
    TNF_VT_OBJECT = 9,  /* a TnfDispatch* */
    TNF_VT_BOOL = 11,   /* -1 true, 0 false */
    TNF_VT_PICTURE = 20 /* a TnfPicture*, valid only during the call */
};

typedef struct TnfDispatch TnfDispatch;

/* A picture handed to "MouseIcon": 32-bit ARGB rows, with the cursor's hot spot. */
typedef struct TnfPicture {
    int32_t width, height;
    const uint32_t* argb;
    int32_t hotX, hotY;
} TnfPicture;

/* A typed value. Text is owned by whoever filled the variant: a callee that
   returns text (a get's result, a by-reference argument written back)
   allocates it with malloc and the caller frees it with free. */
typedef struct TnfVariant {
    int32_t type;
    int32_t byref; /* nonzero: the callee may write a new value back in place */
    union {
        int16_t i2;
        int32_t i4;
        float r4;
        int16_t boolean;
        struct {
            char* data;
            int32_t length;
        } text;
        TnfDispatch* object;
        const TnfPicture* picture;
    } v;
} TnfVariant;

/* Late-bound access to any object (a control, or a host's widget that a
   control method such as CambiaCursor acts on). */
struct TnfDispatch {
    void* self;
    int32_t (*getIdOfName)(void* self, const char* name, int32_t* dispid);
    int32_t (*invoke)(void* self, int32_t dispid, int32_t kind, TnfVariant* args, int32_t nargs, TnfVariant* result);
};

/* The host's stored property set. read: value holds the default on entry and
   the stored value, converted to the default's type, on return; asking again
   for a key stored several times yields its next stored value. write: stores
   value unless it equals defaultValue. */
typedef struct TnfPropertyBag {
    void* self;
    int32_t (*read)(void* self, const char* name, TnfVariant* value);
    int32_t (*write)(void* self, const char* name, const TnfVariant* value, const TnfVariant* defaultValue);
} TnfPropertyBag;

/* The host's side of one instance: change notification and events, both
   delivered synchronously on the user-interface thread. */
typedef struct TnfSite {
    void* self;
    void (*propertyChanged)(void* self, const char* name);
    void (*fireEvent)(void* self, int32_t dispid);
} TnfSite;

typedef struct TnfControl TnfControl; /* opaque instance handle */

/* One class of a library: identity, factory and the instance's functions. */
typedef struct TnfClass {
    int32_t abiVersion;
    const char* progId;
    const char* clsid;
    const char* iid;      /* default dispatch interface */
    const char* eventIid; /* event interface */
    /* parentWidget: QWidget*; bag: NULL for a fresh instance. site must
       outlive the instance. Returns NULL when the instance cannot be built. */
    TnfControl* (*create)(void* parentWidget, const TnfPropertyBag* bag, const TnfSite* site);
    TnfDispatch* (*dispatch)(TnfControl* control);
    int32_t (*writeProperties)(TnfControl* control, const TnfPropertyBag* bag);
    void* (*widget)(TnfControl* control); /* QWidget*, NULL once its window is gone */
    void (*destroy)(TnfControl* control);
} TnfClass;

/* The three exports of a control library. */
typedef int32_t (*TnfRegisterFn)(const char* registryPath);
typedef const TnfClass* (*TnfGetClassObjectFn)(const char* clsid);
TNF_EXPORT int32_t DllRegisterServer(const char* registryPath);
TNF_EXPORT int32_t DllUnregisterServer(const char* registryPath);
TNF_EXPORT const TnfClass* DllGetClassObject(const char* clsid);

#ifdef __cplusplus
}
#endif

#endif
