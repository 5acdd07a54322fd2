"""The exceptions a refused request raises, one per notice of the library.

Their texts are the library's own: the extension raises each with the text
the library's notice carried, read from the one message table, and sets the
classes' ``text`` from that table when the package is imported.
"""
import numpy as np


class OrvaneError(ValueError):
    """A request the library refused; ``str()`` is the notice's exact text.

    Attributes
    ----------
    code : int or None
        The library's message number (1 to 5), None for the work-memory
        notice.
    caption : str
        The notice's caption, ``"DLL_Error"``.
    """

    code = None
    text = None
    caption = "DLL_Error"

    def __init__(self, text=None):
        super().__init__(type(self).text if text is None else text)

    # Equal after a round trip through pickle (multiprocessing, Dask).
    def __reduce__(self):
        return type(self), self.args

    def __eq__(self, other):
        return type(self) is type(other) and self.args == other.args

    def __hash__(self):
        return hash((type(self), self.args))


class FlagError(OrvaneError):
    """A flag other than 'N', 'n', 'T' or 't' (message 1)."""

    code = 1


class SameArrayError(OrvaneError):
    """A destination that is one of the sources (message 2)."""

    code = 2


class DegreeError(OrvaneError):
    """Fewer data points than the degree's coefficients (message 3)."""

    code = 3


class DimensionError(OrvaneError):
    """A block that does not fit its arrays (message 4)."""

    code = 4


class SingularError(OrvaneError, np.linalg.LinAlgError):
    """A singular system, or one the elimination finds an exact zero in
    (message 5); also a ``numpy.linalg.LinAlgError``."""

    code = 5


class WorkMemoryError(OrvaneError, MemoryError):
    """The heap refused the work arrays; also a ``MemoryError``."""


BY_CODE = {0: WorkMemoryError, 1: FlagError, 2: SameArrayError, 3: DegreeError,
           4: DimensionError, 5: SingularError}


class ConditioningWarning(RuntimeWarning):
    """The abscissae's offset alone leaves the fit's system too few digits."""
