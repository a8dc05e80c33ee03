// Checks and decodes WM_COPYDATA command records from other processes.
#include "protocol/command_decoder.h"

#include <cstring>

namespace {

uint32_t readUint32(const unsigned char* p) {
    return uint32_t{p[0]} | (uint32_t{p[1]} << 8) | (uint32_t{p[2]} << 16) | (uint32_t{p[3]} << 24);
}

} // namespace

std::optional<IncomingCommand> decodeCommandRecord(uint32_t code, uint32_t size, const void* data) {
    using protocol::CommandCode;
    IncomingCommand out;
    switch (code) {
    case static_cast<uint32_t>(CommandCode::Import): {
        if (data == nullptr || size == 0) {
            return std::nullopt;
        }
        const auto* bytes = static_cast<const char*>(data);
        const void* zero = std::memchr(bytes, '\0', size);
        if (zero == nullptr || zero == bytes) {
            return std::nullopt;
        }
        out.code = CommandCode::Import;
        out.importPath.assign(bytes, static_cast<const char*>(zero));
        return out;
    }
    case static_cast<uint32_t>(CommandCode::EditList):
    case static_cast<uint32_t>(CommandCode::Quit):
    case static_cast<uint32_t>(CommandCode::ShowMainWindow):
    case static_cast<uint32_t>(CommandCode::HideMainWindow):
        out.code = static_cast<CommandCode>(code);
        return out;
    case static_cast<uint32_t>(CommandCode::PrintRequest): {
        if (data == nullptr || size != protocol::kPrintRequestSize) {
            return std::nullopt;
        }
        const auto* bytes = static_cast<const unsigned char*>(data);
        out.code = CommandCode::PrintRequest;
        out.printIndex = readUint32(bytes);
        out.replyWindow = readUint32(bytes + 4);
        return out;
    }
    default:
        return std::nullopt;
    }
}
