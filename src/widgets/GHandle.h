// RAII owners for GLib and GObject handles.
#pragma once

#include <glib-object.h>
#include <glib.h>

#include <utility>

namespace vemra::widgets {

// Holds one strong reference to a GObject. Adopting takes over a reference the
// caller owns (a fresh object, or a floating one after g_object_ref_sink).
template <class T>
class GObjectRef {
public:
    GObjectRef() = default;
    static GObjectRef adopt(T* obj) { return GObjectRef(obj); }
    static GObjectRef share(T* obj) {
        if (obj) g_object_ref(obj);
        return GObjectRef(obj);
    }
    GObjectRef(const GObjectRef& o) : obj_(o.obj_) {
        if (obj_) g_object_ref(obj_);
    }
    GObjectRef(GObjectRef&& o) noexcept : obj_(std::exchange(o.obj_, nullptr)) {}
    GObjectRef& operator=(GObjectRef o) noexcept {
        std::swap(obj_, o.obj_);
        return *this;
    }
    ~GObjectRef() {
        if (obj_) g_object_unref(obj_);
    }

    T* get() const { return obj_; }
    T* operator->() const { return obj_; }
    explicit operator bool() const { return obj_ != nullptr; }

private:
    explicit GObjectRef(T* obj) : obj_(obj) {}
    T* obj_ = nullptr;
};

// Owns memory that GLib hands out with g_malloc (strings from g_strdup and the like).
template <class T>
class GMallocPtr {
public:
    explicit GMallocPtr(T* p = nullptr) : p_(p) {}
    GMallocPtr(const GMallocPtr&) = delete;
    GMallocPtr& operator=(const GMallocPtr&) = delete;
    GMallocPtr(GMallocPtr&& o) noexcept : p_(std::exchange(o.p_, nullptr)) {}
    GMallocPtr& operator=(GMallocPtr&& o) noexcept {
        std::swap(p_, o.p_);
        return *this;
    }
    ~GMallocPtr() { g_free(p_); }
    T* get() const { return p_; }
    explicit operator bool() const { return p_ != nullptr; }

private:
    T* p_;
};

// Owns a GError and frees it.
class GErrorPtr {
public:
    GErrorPtr() = default;
    GErrorPtr(const GErrorPtr&) = delete;
    GErrorPtr& operator=(const GErrorPtr&) = delete;
    ~GErrorPtr() {
        if (err_) g_error_free(err_);
    }
    GError** out() { return &err_; }
    GError* get() const { return err_; }
    explicit operator bool() const { return err_ != nullptr; }

private:
    GError* err_ = nullptr;
};

}  // namespace vemra::widgets
