// The program's instance handle, made once for the process.
#include "platform/core/instance.h"

#include "platform/core/handles.h"

namespace win16 {
namespace {

struct InstanceRecord : HandleObject {
    static constexpr ObjectKind kKind = ObjectKind::Instance;
};

} // namespace

HINSTANCE ThisInstance() {
    static const HINSTANCE instance =
        AllocatePermanentHandle(InstanceRecord::kKind, std::make_unique<InstanceRecord>());
    return instance;
}

} // namespace win16
