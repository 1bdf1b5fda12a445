/*
 * Finds a message's handler by walking the chain of static tables from a class's own table through
 * its bases. Default processing runs at most once per Message, whether the message has no handler
 * or a handler asks for it.
 */
#include "window/MessageTable.h"

namespace lexidrop {

// The root table is empty and has no base; the lookup chain ends here.
const MessageTable MessageTarget::kMessageTable = {nullptr, nullptr, 0};

const MessageEntry* FindMessageEntry(const MessageTable* table, unsigned message,
                                     std::uintptr_t wParam) {
  const bool command = message == kWmCommand;
  // WM_COMMAND carries the control id in the low word and the notification code in the high word.
  // So wParam 0x00010007 gives id 7 and code 1, and finds no entry.
  const unsigned id = static_cast<unsigned>(wParam & 0xFFFF);
  const unsigned code = static_cast<unsigned>((wParam >> 16) & 0xFFFF);
  if (command && code != 0) {
    return nullptr;  // notifications other than a click are not listed
  }
  for (; table != nullptr; table = table->base) {
    for (std::size_t i = 0; i < table->count; ++i) {
      const MessageEntry& e = table->entries[i];
      // For messages other than WM_COMMAND, commandId is ignored and the first entry for the
      // message wins.
      if (e.message == message && (!command || e.commandId == id)) {
        return &e;
      }
    }
  }
  return nullptr;
}

const MessageTable* MessageTarget::GetMessageTable() const {
  return &kMessageTable;
}

std::intptr_t MessageTarget::HandleMessage(Message& message) {
  const MessageEntry* entry = FindMessageEntry(GetMessageTable(), message.id, message.wParam);
  if (entry == nullptr) {
    return Default(message);
  }
  return (this->*(entry->handler))(message);
}

std::intptr_t MessageTarget::Default(Message& message) {
  // The flag lives on the Message, not on the object, so each new message gets its own single run.
  if (!message.defaultDone) {
    message.defaultDone = true;
    message.defaultResult = DefaultProcessing(message);
  }
  return message.defaultResult;
}

}  // namespace lexidrop
