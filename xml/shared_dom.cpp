/*
 * Keeps one pugixml document alive while it has users, counting acquisitions and releases;
 * detached elements sit under a fragment element made with the document, and the last release
 * drops both. Failures become CPlatformError.
 */
#include "xml/shared_dom.h"

#include "xml/platform_error.h"

namespace quelta::shared_dom {

void SharedDom::Acquire() {
  if (users_ == 0) {
    document_ = std::make_unique<pugi::xml_document>();
    // A failed append gives a null node, which is reported as lack of memory.
    fragment_ = document_->append_child(pugi::node_element);
    if (!fragment_)
      ThrowOutOfMemory(u"CNode");
  }
  ++users_;
}

void SharedDom::Release() {
  if (--users_ > 0)
    return;
  // The fragment handle points into the document's memory, so it is cleared before that memory
  // goes.
  fragment_ = pugi::xml_node();
  document_.reset();
}

NamespaceBinding& Binding() {
  static NamespaceBinding binding;
  return binding;
}

void ThrowPlatformError(std::u16string_view source, std::u16string_view description) {
  throw CPlatformError(std::u16string(source), std::u16string(description));
}

void ThrowOutOfMemory(std::u16string_view source) {
  ThrowPlatformError(source, u"Memoria insuficiente para el documento XML");
}

void SetAttribute(pugi::xml_node element, const char* name, const char* value) {
  pugi::xml_attribute attribute = element.attribute(name);
  // An existing attribute keeps its place; only a new one goes last.
  if (!attribute)
    attribute = element.append_attribute(name);
  if (!attribute || !attribute.set_value(value))
    ThrowOutOfMemory(u"CNode");
}

bool IsDetached(pugi::xml_node element) {
  // Only a direct child of the fragment counts: a grandchild gives false.
  return element.parent() == SharedDom::Instance().Fragment();
}

}  // namespace quelta::shared_dom
