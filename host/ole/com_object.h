// Reference counting and interface lookup shared by the host's COM objects: each answers for
// IUnknown and its one interface, and deletes itself when the last reference goes.
#pragma once

#include <atomic>

#include "host/ole/com_ids.h"
#include "host/ole/ole_api.h"

namespace host {

template <class Interface, const IID& kInterfaceId>
class ComObject : public Interface {
  public:
    HRESULT WINAPI QueryInterface(REFIID iid, void** object) override {
        if (object == nullptr) return E_POINTER;
        if (iid != IID_IUnknown && iid != kInterfaceId) {
            *object = nullptr;
            return E_NOINTERFACE;
        }
        AddRef();
        *object = static_cast<Interface*>(this);
        return S_OK;
    }
    ULONG WINAPI AddRef() override { return ++references_; }
    ULONG WINAPI Release() override {
        const ULONG left = --references_;
        if (left == 0) delete this;
        return left;
    }

  protected:
    ComObject() = default;
    virtual ~ComObject() = default;

  private:
    std::atomic<ULONG> references_ = 1;
};

}  // namespace host
