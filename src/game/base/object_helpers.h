#pragma once

#include <string>
#include <string_view>

#include "host/object.h"

// What the game and the features do to skin objects. Every handle may be empty.

namespace vendrel {

/// Gives the object, and its sibling NAME_back, the size of their parent, and centres the sibling NAME_center. False
/// when there is no parent.
bool FitIntoFrame(const CObject& object);

/// Makes the bar as wide as that fraction, held to 0..1, of its background. Does nothing unless both exist.
void SetProgressBar(const CGraphObject& bar, const CGraphObject& background, double fraction);

/// Draws the object half transparent, as something that does not apply, or normally.
void SetDimmed(const CGraphObject& object, bool dimmed);

/// Calls a function of the object's movie with the entries of a list, and gives what the movie answered. False when
/// the object plays no movie; std::bad_alloc, once the call is over, when the host could not write the whole answer.
bool CallFlashFunction(const CGraphObject& object, const std::string& function, const IQMVar& arguments,
                       CQMVar& result);

/// Shows the objects under `parent` whose list "showon" holds the state, and hides the others that have such a list.
void ApplyShowOn(IHostOwner& owner, const IGraphObject* parent, std::string_view state);

}  // namespace vendrel
