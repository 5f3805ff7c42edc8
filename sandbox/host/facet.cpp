/*
 * Reaches the host through the object that the facet belongs to, and the transcript through that
 * host in turn.
 */
#include "sandbox/host/facet.h"

#include "sandbox/host/host.h"

namespace vendrel::sandbox {

Host& Facet::host() const {
  return object_.host();
}

void Facet::Enter(const char* operation) const {
  host().Enter(operation);
}

Transcript& Facet::transcript() const {
  return host().transcript();
}

const std::string& Facet::label() const {
  return object_.label();
}

}  // namespace vendrel::sandbox
