"""The exceptions a refused request raises, one per notice text."""


class OrvaneError(ValueError):
    """A request the library refused; str() is the notice's exact text."""

    code = None  # the library's message number, None for the memory notice
    text = ""
    caption = "DLL_Error"

    def __init__(self):
        super().__init__(self.text)


class FlagError(OrvaneError):
    code = 1
    text = "Only 'T' or 'N' flag allowed !"


class SameArrayError(OrvaneError):
    code = 2
    text = "Destination and source array can't be the same !"


class DegreeError(OrvaneError):
    code = 3
    text = "Polynomial degree too large with this number of data !"


class DimensionError(OrvaneError):
    code = 4
    text = "Dimension of array is incompatible !"


class SingularError(OrvaneError):
    code = 5
    text = "Matrix is singular or bad scaled !"


class WorkMemoryError(OrvaneError, MemoryError):
    text = "Not enough memory for the work arrays !"


REFUSALS = (FlagError, SameArrayError, DegreeError, DimensionError,
            SingularError, WorkMemoryError)


class ConditioningWarning(RuntimeWarning):
    """The abscissae's offset leaves the normal equations too few digits."""
